#!/usr/bin/env bash
# The world editor in a real window, driven with the mouse and keyboard: started with --editor,
# a row of three stone tiles drawn with the pencil, saved through the file panel (typed into),
# the level file's bytes checked, the world exported as a PNG (size and pixels checked), and
# Escape back to the game's main menu. Runs on an Xvfb display of its own.
# With EDITOR_SHOT=FILE it also writes a screenshot of the editor window there.
set -euo pipefail
# shellcheck source=lib/editor_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/editor_session.sh"
png="python3 $QV_SRC/tests/scripts/editor_png.py"

ALSOFT_DRIVERS=null "$QV_BIN" --editor --data-dir "$work/data" --trace "$work/trace.jsonl" >"$work/game.log" 2>&1 &
game_pid=$!

editor=$(window_named "Quorvant Editor")
sleep 0.5
focus_editor

# Hotbar slot 2 (stone), then a stroke over tiles (2, 3) to (4, 3).
click $((8 + 56 * 2 + 24)) 144
at 40 232
xdotool mousedown 1
sleep 0.2
at 56 232
at 72 232
xdotool mouseup 1
sleep 0.3
[[ "$(xdotool getwindowname "$editor")" == "Quorvant Editor <> *" ]] \
  || fail "title after drawing: $(xdotool getwindowname "$editor")"

if [ -n "${EDITOR_SHOT:-}" ]; then
  at 200 400
  sleep 0.3
  read -r left top < <(xwininfo -id "$editor" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')
  $png shot "$work/fb/Xvfb_screen0" "$left" "$top" 720 560 "$EDITOR_SHOT"
fi

# Save: the world was never saved, so the file panel asks for a name.
click $((8 + 56 * 2 + 24)) 32
answer_dialog "mine"
# The world checker finds no player start and asks whether to save anyway (Yes).
answer_dialog
saved="$levels/mine.dat"
# The editor writes the file in a frame after the panel has closed (a temporary file renamed
# over the name, so once it is there it is whole): wait for it rather than look at once.
for _ in $(seq 50); do [ -f "$saved" ] && break; sleep 0.1; done
[ -f "$saved" ] || fail "no $saved"
focus_editor
sleep 0.3
[[ "$(xdotool getwindowname "$editor")" == "Quorvant Editor <$saved>" ]] \
  || fail "title after saving: $(xdotool getwindowname "$editor")"

# Version 1, no start (-2, -2), 5 x 4 tiles, the three stones (id 2, colour 11) in row 3.
size=$(stat -c %s "$saved")
[ "$size" -eq $((20 + 2 * 5 * 4 + 4 + 8 + 1 + 4)) ] || fail "file size $size"
head_bytes=$(od -An -tx1 -N20 -v "$saved" | tr -s ' \n' ' ')
[ "$head_bytes" = " 00 00 00 01 ff ff ff fe ff ff ff fe 00 00 00 05 00 00 00 04 " ] \
  || fail "header:$head_bytes"
row3=$(od -An -tx1 -j $((20 + 2 * 5 * 3)) -N10 -v "$saved" | tr -s ' \n' ' ')
[ "$row3" = " 00 00 00 00 02 0b 02 0b 02 0b " ] || fail "row 3:$row3"

# Export: the notice, the question (Yes), the file panel, then the closing message.
click $((8 + 56 * 7 + 24)) 88
answer_dialog
answer_dialog
answer_dialog "world"
answer_dialog
image="$levels/world.png"
[ -f "$image" ] || fail "no $image"
[ "$($png size "$image")" = "40 32" ] || fail "image size $($png size "$image")"
# Every opaque pixel of the stone cell of the sheet, tinted grey (192), at tile (2, 3).
sheet="$QV_BUILD/resources/8bitquor.png"
for p in "0 0" "3 4" "7 7" "5 2"; do
  read -r dx dy <<<"$p"
  read -r sr sg sb sa <<<"$($png pixel "$sheet" "$dx" $((16 + dy)))"
  read -r r g b a <<<"$($png pixel "$image" $((16 + dx)) $((24 + dy)))"
  [ "$sa" -eq 255 ] || continue
  for pair in "$r $sr" "$g $sg" "$b $sb"; do
    read -r got want <<<"$pair"
    want=$((want * 192 / 255))
    [ $((got - want)) -le 1 ] && [ $((want - got)) -le 1 ] || fail "pixel $p: $r $g $b, sheet $sr $sg $sb"
  done
done
[ "$($png pixel "$image" 39 0)" = "0 0 0 255" ] || fail "empty corner $($png pixel "$image" 39 0)"

screen_is() { tail -n 1 "$work/trace.jsonl" | grep -q "\"screen\": \"$1\""; }
wait_screen() {
  for _ in $(seq 200); do screen_is "$1" && return 0; sleep 0.1; done
  fail "not on the $1 screen: $(tail -n 1 "$work/trace.jsonl")"
}
press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; sleep 0.15; }

# Play: the world in a level; its pause menu's SAVE+EXIT leads to the main menu, and EDITOR
# there brings back the world and its file name.
click $((8 + 56 * 5 + 24)) 32
answer_dialog  # the checker's question again: play anyway
wait_screen level
game=$(window_named "^Quorvant$")
focus_id "$game"
sleep 0.5
press Escape
press Left
press x
wait_screen menu
sleep 0.3
press Right
press x
wait_screen editor
editor=$(window_named "Quorvant Editor")
focus_editor
[[ "$(xdotool getwindowname "$editor")" == "Quorvant Editor <$saved>" ]] \
  || fail "title after playing: $(xdotool getwindowname "$editor")"

# Escape: nothing changed since the save, so the editor leaves without a question.
xdotool key Escape
wait_screen menu
echo "editor window test passed"
