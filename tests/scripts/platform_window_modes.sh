#!/usr/bin/env bash
# Window size and mode of the real binary on a display of its own: --window-scale 3 opens
# 1080 x 648 with the picture filling it three pixels a unit, --fullscreen starts in full screen
# and is remembered in the settings, --windowed starts windowed again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/own_display.sh"
work=$(mktemp -d)
xvfb_pid=""
game_pid=""
trap end_window_test EXIT
fail() { echo "FAIL: $*"; tail -n 5 "$work/game.log" 2>/dev/null || true; exit 1; }
own_display "$work/x" 1100x680x24
tool="python3 $here/screens_e2e_tool.py"

start_game() {
    ALSOFT_DRIVERS=null "$QV_BIN" --data-dir "$work/data" --quiet "$@" >"$work/game.log" 2>&1 &
    game_pid=$!
}
# The game window's size once it is mapped.
window_size() {
    local id=""
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name '^Quorvant$' 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && break
        kill -0 "$game_pid" 2>/dev/null || fail "the game ended before its window showed"
        sleep 0.1
    done
    [ -n "$id" ] || fail "no game window"
    sleep 0.5
    xwininfo -id "$id" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'
}
stop_game() {
    kill -TERM "$game_pid"
    wait "$game_pid" || true
    game_pid=""
}

start_game --window-scale 3
size=$(window_size)
[ "$size" = 1080x648 ] || fail "--window-scale 3 opens $size"
stop_game
start_game --fullscreen
size=$(window_size)
[ "$size" = 1100x680 ] || fail "--fullscreen opens $size"
stop_game
[ "$($tool setting "$work/data/Quorvant Data/game.settings" fullscreen)" = 1 ] || fail "full screen not remembered"
start_game
size=$(window_size)
[ "$size" = 1100x680 ] || fail "the remembered full screen opens $size"
stop_game
start_game --windowed
size=$(window_size)
[ "$size" = 720x432 ] || fail "--windowed opens $size"
stop_game
[ "$($tool setting "$work/data/Quorvant Data/game.settings" fullscreen)" = 0 ] || fail "windowed not remembered"
echo PASS
