#!/usr/bin/env bash
# The editor's tools and its care for the user's work in a real window, driven by xdotool on an
# Xvfb display of its own: a click of no length paints, the shortcuts save, undo and redo, a
# selection is dragged, copied and pasted at the pointer, Save As asks before replacing a file,
# a save to a read-only folder says why it failed, and after the editor is killed (SIGKILL) the
# next start offers the autosaved world back; panning with the middle button and the world map
# move the view.
# With EDITOR_SHOT=FILE it also writes a screenshot of the editor with its new tools there.
set -euo pipefail
# shellcheck source=lib/editor_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/editor_session.sh"
recovery="$work/data/Quorvant Data/editor-recovery.dat"
mkdir -p "$work/ro"

# The editor runs in a mount namespace of its own (when the system allows one) in which
# "$work/ro" is a read-only file system; the host's mounts are never touched.
readonly_mount=0
if unshare -m --propagation private sh -c 'mount -t tmpfs -o ro,size=64k tmpfs "$1"' sh "$work/ro" 2>/dev/null; then
  readonly_mount=1
fi
start_editor() {
  if [ "$readonly_mount" = 1 ]; then
    QUORVANT_AUTOSAVE_SECONDS=2 ALSOFT_DRIVERS=null unshare -m --propagation private sh -c \
      'mount -t tmpfs -o ro,size=64k tmpfs "$1" && shift && exec "$@"' sh "$work/ro" \
      "$QV_BIN" --editor --data-dir "$work/data" >>"$work/game.log" 2>&1 &
  else
    QUORVANT_AUTOSAVE_SECONDS=2 ALSOFT_DRIVERS=null "$QV_BIN" --editor --data-dir "$work/data" \
      >>"$work/game.log" 2>&1 &
  fi
  game_pid=$!
}
no_dialog() {
  sleep 0.8
  [ -z "$(xdotool search --name "Quorvanix Editor" 2>/dev/null || true)" ] || fail "a dialog is open: $1"
}
tile() { echo $(($1 * 16 + 8)) $((176 + $2 * 16 + 8)); }
# A key held for a few frames, with Ctrl (and Shift) held around it, as a hand presses them.
chord() {
  xdotool keydown "$1"; sleep 0.1
  xdotool keydown "$2"; sleep 0.15
  xdotool keyup "$2"; sleep 0.1
  xdotool keyup "$1"; sleep 0.3
}
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.2; }
title_is() {
  for _ in $(seq 30); do [[ "$(xdotool getwindowname "$editor")" == "$1" ]] && return 0; sleep 0.1; done
  fail "title \"$(xdotool getwindowname "$editor")\", wanted \"$1\""
}
# The tile id stored at (x, y) of a level file.
tile_in() {
  python3 - "$1" "$2" "$3" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
w, h = struct.unpack(">II", data[12:20])
x, y = int(sys.argv[2]), int(sys.argv[3])
print(data[20 + 2 * (y * w + x)] if x < w and y < h else 0)
PY
}
# Save with Ctrl+S (the checker asks about the missing player start: go on) and wait for it.
save_and_wait() {
  local file="$1" before
  before=$(stat -c %Y.%s "$file" 2>/dev/null || echo none)
  [ -f "$file" ] && sleep 1.1  # a new modification time
  chord ctrl s
  [ -n "${2:-}" ] && answer_dialog "$2"
  answer_dialog
  for _ in $(seq 50); do
    [ -f "$file" ] && [ "$(stat -c %Y.%s "$file")" != "$before" ] && break
    sleep 0.1
  done
  [ -f "$file" ] || fail "no $file"
  focus_editor
}

start_editor
editor=$(window_named "Quorvant Editor")
sleep 0.5
focus_editor

# Clicks of no length: the stone slot of the hotbar, then tile (2, 3).
click $((8 + 56 * 2 + 24)) 144
read -r x y <<<"$(tile 2 3)"; click "$x" "$y"
title_is "Quorvant Editor <> *"
save_and_wait "$levels/a.dat" "a"
[ "$(tile_in "$levels/a.dat" 2 3)" = 2 ] || fail "the click painted nothing"
title_is "Quorvant Editor <$levels/a.dat>"

# The selection tool (S), a drag over (2, 3)-(3, 4), Ctrl+C, Ctrl+V and a click at (10, 6).
press s
read -r x y <<<"$(tile 2 3)"; at "$x" "$y"
xdotool mousedown 1; sleep 0.15
read -r x y <<<"$(tile 3 4)"; at "$x" "$y"
xdotool mouseup 1; sleep 0.2
chord ctrl c
chord ctrl v
read -r x y <<<"$(tile 10 6)"; at "$x" "$y"
sleep 0.2
click "$x" "$y"
save_and_wait "$levels/a.dat"
[ "$(tile_in "$levels/a.dat" 10 6)" = 2 ] || fail "nothing pasted at (10, 6)"
[ "$(tile_in "$levels/a.dat" 2 3)" = 2 ] || fail "the copy changed the original"

# A filled rectangle (R twice) and a line (L), each dragged from its press to its release.
drag() {
  read -r x y <<<"$(tile "$1" "$2")"; at "$x" "$y"
  xdotool mousedown 1; sleep 0.15
  read -r x y <<<"$(tile "$3" "$4")"; at "$x" "$y"
  xdotool mouseup 1; sleep 0.2
}
press r; press r
drag 14 2 20 5
press l
drag 22 2 30 8
if [ -n "${EDITOR_SHOT:-}" ]; then
  # The pasted area is still selected; the pointer rests on the selection tool for its name.
  at $((8 + 56 * 10 + 24)) 88
  sleep 1
  read -r left top < <(xwininfo -id "$editor" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  python3 "$QV_SRC/tests/scripts/editor_png.py" shot "$work/fb/Xvfb_screen0" "$left" "$top" 720 560 "$EDITOR_SHOT"
fi
save_and_wait "$levels/a.dat"
for p in "14 2" "17 4" "20 5" "22 2" "30 8"; do
  [ "$(tile_in "$levels/a.dat" $p)" = 2 ] || fail "nothing drawn at ($p)"
done

# Ctrl+Z takes a stroke back; after another one, Ctrl+Z and Ctrl+Y bring it again (a save
# clears the history, so each check saves only at its end).
press p
read -r x y <<<"$(tile 12 6)"; click "$x" "$y"
chord ctrl z
save_and_wait "$levels/a.dat"
[ "$(tile_in "$levels/a.dat" 12 6)" = 0 ] || fail "Ctrl+Z left the stroke"
click "$x" "$y"
chord ctrl z
chord ctrl y
save_and_wait "$levels/a.dat"
[ "$(tile_in "$levels/a.dat" 12 6)" = 2 ] || fail "Ctrl+Y did not redo the stroke"

# Save As onto another existing file asks first; Escape answers no and nothing is written.
cp "$levels/a.dat" "$levels/other.dat"
printf 'keep' >"$levels/other.dat"
read -r x y <<<"$(tile 5 8)"; click "$x" "$y"
chord ctrl+shift s
answer_dialog "other"
answer_dialog "" Escape
no_dialog "after declining to replace"
[ "$(cat "$levels/other.dat")" = keep ] || fail "other.dat was replaced"
title_is "Quorvant Editor <$levels/a.dat> *"

# A read-only folder: the checker's question, then the message with the system's reason; the
# world keeps its name and stays changed.
if [ "$readonly_mount" = 1 ]; then
  chord ctrl+shift s
  clear=1 answer_dialog "$work/ro/x.dat"
  answer_dialog
  answer_dialog
  grep -q "Editor message: Could not save the world to:" "$work/game.log" || fail "no failure message"
  grep -q "Read-only file system" "$work/game.log" || fail "the message lacks the reason"
  [ ! -e "$work/ro/x.dat" ] || fail "a file appeared in the read-only folder"
  focus_editor
  title_is "Quorvant Editor <$levels/a.dat> *"
else
  echo "note: no mount namespace with a read-only folder here; that part is skipped"
fi

# Killed with unsaved work: the autosave (every 2 s here) has written the recovery file, and
# the next start asks whether to open it.
read -r x y <<<"$(tile 20 10)"; click "$x" "$y"
sleep 3
[ -f "$recovery" ] || fail "no recovery file after the autosave interval"
kill -KILL "$game_pid"
wait "$game_pid" 2>/dev/null || true
start_editor
answer_dialog
editor=$(window_named "Quorvant Editor")
focus_editor
title_is "Quorvant Editor <> *"
save_and_wait "$levels/b.dat" "b"
[ "$(tile_in "$levels/b.dat" 20 10)" = 2 ] || fail "the recovered world lacks the last stroke"
[ ! -e "$recovery" ] || fail "the recovery file outlived the save"
[ -z "$(ls "$levels" | grep -i recovery || true)" ] || fail "the recovery file is among the worlds"

# Panning with the middle button: dragged 80 pixels left and 32 up, the view moves 5 tiles right
# and 2 down, so the top left square of the editing area is now tile (5, 2).
click $((8 + 56 * 2 + 24)) 144
at 400 400
xdotool mousedown 2; sleep 0.15
at 360 384; at 320 368
xdotool mouseup 2; sleep 0.2
read -r x y <<<"$(tile 0 0)"; click "$x" "$y"
# The world map (M): a click at the map's pixel (351, 398) is tile (499, 298); the view centres
# there, so the top left square becomes tile (477, 286).
press m
click 351 398
click "$x" "$y"
save_and_wait "$levels/b.dat"
[ "$(tile_in "$levels/b.dat" 5 2)" = 2 ] || fail "panning did not move the view by (5, 2)"
[ "$(tile_in "$levels/b.dat" 477 286)" = 2 ] || fail "the map did not move the view to (477, 286)"
echo "editor tools window test passed"
