#!/usr/bin/env bash
# The picture scaled in a real full-screen window: on a 1280 x 1024 display the game draws at
# three pixels a unit (1080 x 648), centred, black around it; the startup screen read back from
# the frame buffer matches its reference block for block, and the mouse lands on the menu entry
# under it (the pointer converted through the scaled, offset picture).
set -euo pipefail
: "${QV_BIN:?}" "${QV_SRC:?}"
# shellcheck source=lib/own_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/own_display.sh"
work=$(mktemp -d)
tool="$QV_SRC/tests/scripts/screens_e2e_tool.py"
trace="$work/trace.jsonl"
xvfb_pid=""
game_pid=""
trap end_window_test EXIT
fail() { echo "FAIL: $*"; echo "last trace line: $(tail -n 1 "$trace" 2>/dev/null | cut -c1-200)"; exit 1; }

mkdir -p "$work/data"
own_display "$work/fb" 1280x1024x24

ALSOFT_DRIVERS=null "$QV_BIN" --fullscreen --data-dir "$work/data" --trace "$trace" >"$work/game.log" 2>&1 &
game_pid=$!

last() { tail -n 1 "$trace" 2>/dev/null || true; }
wait_for() {
    for _ in $(seq 600); do
        last | grep -Eq "$1" && return 0
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended while waiting for $2"
        sleep 0.05
    done
    fail "timed out waiting for $2"
}
wait_for '"startupFrame": (7[5-9]|[89][0-9]|1[0-9][0-9])' "the whole logo"
cp "$work/fb/Xvfb_screen0" "$work/startup.xwd"
python3 "$tool" capture "$work/startup.xwd" 0 0 1280 1024 "$work/startup.png"

# Logical unit (u, v) is pixel (2u, 2v) of the reference and the 3 x 3 block at
# (100 + 3u, 188 + 3v) of the shot; every block must be one colour.
python3 - "$tool" "$work/startup.png" "$QV_SRC/docs/screens/startup.png" <<'PY' || fail "the scaled startup screen"
import importlib.util, sys
spec = importlib.util.spec_from_file_location("e2e", sys.argv[1])
e2e = importlib.util.module_from_spec(spec)
spec.loader.exec_module(e2e)
sw, sh, shot = e2e.read_png(sys.argv[2])
rw, rh, ref = e2e.read_png(sys.argv[3])
def px(rows, x, y):
    return tuple(rows[y][x][:3])
left, top = 100, 188
for x, y in [(left - 1, 500), (50, 50), (640, top - 1), (640, top + 648), (left + 1080, 900)]:
    if px(shot, x, y) != (0, 0, 0):
        sys.exit("border pixel (%d, %d) is %s" % (x, y, px(shot, x, y)))
differ = blocky = 0
for v in range(216):
    for u in range(360):
        block = {px(shot, left + 3 * u + dx, top + 3 * v + dy) for dx in range(3) for dy in range(3)}
        blocky += len(block) > 1
        if max(abs(a - b) for a, b in zip(px(shot, left + 3 * u + 1, top + 3 * v + 1), px(ref, 2 * u, 2 * v))) > 8:
            differ += 1
print("scaled startup: %d of %d units differ, %d blocks not one colour" % (differ, 360 * 216, blocky))
if differ > 360 * 216 // 100 or blocky > 360 * 216 // 100:
    sys.exit(1)
PY

# X to the main menu; the pointer over OPTIONS (logical 160, 150) selects it, a click opens it.
wait_for '"letterTimer"' "the title screen"
xdotool keydown x; sleep 0.15; xdotool keyup x
wait_for '"screen": "menu"' "the main menu"
xdotool mousemove 570 630
sleep 0.2
xdotool mousemove $((100 + 3 * 160 + 1)) $((188 + 3 * 150 + 1))
wait_for '"screen": "menu".*"selected": 2' "OPTIONS selected by the pointer"
xdotool click 1
wait_for '"screen": "options"' "the options opened by the click"
echo PASS
