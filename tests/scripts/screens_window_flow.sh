#!/usr/bin/env bash
# The menus in a real window, driven like a player would: an empty data folder, the attract
# sequence (screenshots compared with docs/screens), X to the main menu, a new game in slot 1,
# SAVE+EXIT from the pause menu, the slot shown as saved, JUMP re-bound to Space in the options,
# and the settings file checked after quitting. Runs on an Xvfb display of its own.
set -euo pipefail

: "${QV_BIN:?}" "${QV_SRC:?}"
for tool in Xvfb xdotool xwininfo python3; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done

work=$(mktemp -d)
tool="python3 $QV_SRC/tests/scripts/screens_e2e_tool.py"
refs="$QV_SRC/docs/screens"
shots="$work/shots"
mkdir -p "$work/fb" "$work/data" "$shots"
trace="$work/trace.jsonl"
xvfb_pid=""
game_pid=""

cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  if [ "${keep:-0}" = 1 ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "last trace line: $(tail -n 1 "$trace" 2>/dev/null | cut -c1-300)"
  keep=1
  exit 1
}

Xvfb -displayfd 3 -screen 0 1280x1024x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

ALSOFT_DRIVERS=null "$QV_BIN" --data-dir "$work/data" --trace "$trace" >"$work/game.log" 2>&1 &
game_pid=$!

# The last trace line, and a wait (up to 30 s) until it matches an extended regular expression.
last() { tail -n 1 "$trace" 2>/dev/null || true; }
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 600); do
    last | grep -Eq "$pattern" && return 0
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $what"
    sleep 0.05
  done
  fail "timed out waiting for $what"
}
# A number from the last trace line.
field() { last | sed -nE "s/.*\"$1\": (-?[0-9]+).*/\1/p"; }
wait_for_at_least() {
  local key=$1 value=$2
  for _ in $(seq 600); do
    local now
    now=$(field "$key")
    [ -n "$now" ] && [ "$now" -ge "$value" ] && return 0
    sleep 0.02
  done
  fail "timed out waiting for $key >= $value"
}

# Keys are held for a few frames: the game reads the keyboard once per frame.
press() {
  xdotool keydown "$1"
  sleep 0.15
  xdotool keyup "$1"
  sleep 0.1
}

window=""
shoot() {
  local name=$1 x y
  # Copy the frame buffer at once (the screen moves on); cut the window out of it afterwards.
  cp "$work/fb/Xvfb_screen0" "$work/$name.xwd"
  if [ -z "$window" ]; then
    window=$(xdotool search --name '^Quorvant$' | head -n 1)
    [ -n "$window" ] || fail "no game window"
  fi
  x=$(xwininfo -id "$window" | sed -nE 's/.*Absolute upper-left X: +([0-9]+).*/\1/p')
  y=$(xwininfo -id "$window" | sed -nE 's/.*Absolute upper-left Y: +([0-9]+).*/\1/p')
  $tool capture "$work/$name.xwd" "$x" "$y" 720 432 "$shots/$name.png"
  rm -f "$work/$name.xwd"
}
# Compares a shot with its reference; the share allows for blinking and animation.
expect_like() {
  $tool compare "$shots/$1.png" "$refs/$2.png" "$3" || fail "$1 does not look like $2"
}

# Attract sequence: the whole logo, the landing on the planet, the title with its name spelled.
wait_for '"screen": "startup"' "the startup screen"
wait_for_at_least startupFrame 75
shoot startup
wait_for '"storyFrame"' "the story"
wait_for_at_least storyFrame 356
shoot story-landed
wait_for '"letterTimer"' "the title screen"
wait_for_at_least letterTimer 24
shoot title
expect_like startup startup 0.01
expect_like story-landed story-landed 0.03
expect_like title title 0.05

# X opens the main menu; PLAY, STORY, slot 1, PLAY: a new game.
press x
wait_for '"screen": "menu"' "the main menu"
sleep 0.3
shoot menu
expect_like menu menu 0.01
press x
wait_for '"screen": "choose"' "the world chooser"
press x
wait_for '"screen": "saves".*"slots": "0000"' "four empty slots"
press x
wait_for '"screen": "saves", "page": 1' "the slot actions"
press x
wait_for '"screen": "level"' "the level screen"

# Play a few seconds, walking right, then pause and SAVE+EXIT.
xdotool keydown Right
sleep 2
xdotool keyup Right
sleep 1
shoot level
press Escape
wait_for '"paused": true' "the pause menu"
press Right
press Right
press x
wait_for '"screen": "menu"' "the main menu after SAVE+EXIT"

# The slot now holds a saved game.
press x
wait_for '"screen": "choose"' "the world chooser"
press x
wait_for '"screen": "saves".*"slots": "1000"' "slot 1 shown as saved"
sleep 0.3
shoot saves-after-play

# Options: CONTROLS, JUMP, then Space becomes the jump key.
press Escape
wait_for '"screen": "menu"' "the main menu"
press Right
press Right
press x
wait_for '"screen": "options"' "the options"
press Right
press Right
press x
wait_for '"screen": "options", "page": 3' "the controls page"
press Right
press Right
press x
wait_for '"rebinding": 2' "JUMP waiting for a key"
press space
wait_for '"page": 3, "selected": 2, "rebinding": -1' "JUMP bound"
sleep 0.3
shoot options-jump-space

# Escape to the main menu, to the title, then out of the program.
press Escape
wait_for '"screen": "menu"' "the main menu"
press Escape
wait_for '"letterTimer"' "the title screen"
press Escape
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not quit"
wait "$game_pid" || fail "the game exited with an error"
game_pid=""

jump=$($tool setting "$work/data/Quorvant Data/game.settings" keyJump)
[ "$jump" = 57 ] || fail "keyJump is $jump in the settings file, not 57 (Space)"
[ -s "$work/data/Quorvant Data/saves/quorvant_slot1.sav" ] || fail "no slot file"

if [ -n "${QV_SHOTS_OUT:-}" ]; then
  mkdir -p "$QV_SHOTS_OUT"
  cp "$shots"/*.png "$QV_SHOTS_OUT"/
fi
echo "window flow passed"
