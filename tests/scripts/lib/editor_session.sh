# Sourced by the editor's window tests: a scratch folder, an Xvfb display of the test's own (its
# frame buffer in "$work/fb" for screenshots), clean-up, and the steps that drive the editor's
# window and its dialogs with xdotool. Sets work, levels, xvfb_pid; the test sets game_pid and
# editor (the editor window's id).
# shellcheck source=focus.sh
source "$(dirname "${BASH_SOURCE[0]}")/focus.sh"
# shellcheck source=own_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/own_display.sh"

: "${QV_BIN:?}" "${QV_SRC:?}" "${QV_BUILD:?}"
for tool in Xvfb xdotool xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done

work=$(mktemp -d)
levels="$work/data/Quorvant Data/levels"
xvfb_pid=""
game_pid=""
cleanup() {
  # The program saves its settings when stopped: wait for it before removing its folder.
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ "${keep:-0}" = 1 ]; then echo "kept $work"; else rm -rf "$work" || true; fi
}
trap cleanup EXIT
# On standard error, so that a failure inside $(...), as in editor=$(window_named ...), is still
# seen in the test's output.
fail() {
  echo "FAIL: $*" >&2
  tail -n 20 "$work/game.log" >&2 2>/dev/null || true
  keep=1
  exit 1
}

mkdir -p "$work/data"
own_display "$work/fb" 1024x768x24

# Waits (up to 20 s) for a window whose name matches; prints its id.
window_named() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --name "$1" 2>/dev/null | tail -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$game_pid" 2>/dev/null || fail "the program ended while waiting for \"$1\""
    sleep 0.1
  done
  fail "no window \"$1\""
}
# Waits until the window is gone.
window_gone() {
  for _ in $(seq 200); do
    xwininfo -id "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "window $1 stayed open"
}
# Answers the next dialog: focuses it, clears its text field when clear=1, types the text (if
# any), then presses the key (Return unless given).
answer_dialog() {
  local id key="${2:-Return}"
  id=$(window_named "Quorvanix Editor")
  sleep 0.3
  focus_id "$id"
  [ "${clear:-0}" = 1 ] && xdotool key --delay 5 --repeat 150 BackSpace
  [ -n "${1:-}" ] && xdotool type --delay 30 "$1"
  xdotool key "$key"
  window_gone "$id"
}
focus_editor() { focus_id "$editor"; sleep 0.2; }
# Moves to a pixel of the editor window and waits two frames.
at() { xdotool mousemove --window "$editor" "$1" "$2"; sleep 0.1; }
# A press and release at once, as a touchpad's tap.
click() { at "$1" "$2"; xdotool click 1; sleep 0.2; }
