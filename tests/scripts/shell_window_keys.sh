#!/usr/bin/env bash
# The program's own keys in a real window (needs a display; ./test.sh runs under Xvfb):
# Alt+Return goes to full screen and back, Escape on the startup screen ends the program,
# Ctrl+Q quits from anywhere. Each exit is clean and saves the settings.
set -euo pipefail
# shellcheck source=lib/focus.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/focus.sh"
# The keys go to the focused window, so the test takes an X server of its own where no other
# test's window can take the focus away.
command -v Xvfb >/dev/null || { echo "SKIP: no Xvfb"; exit 0; }
# shellcheck source=lib/own_display.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/own_display.sh"
tmp=$(mktemp -d)
xvfb_pid=""
trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi; [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; rm -rf "$tmp"' EXIT
own_display "$tmp/x" 1280x800x24
fail() { echo "FAIL: $* (display $DISPLAY)"; tail -20 "$tmp/out" 2>/dev/null; tail -5 "$tmp/x/xvfb.log" 2>/dev/null; exit 1; }

start_game() {
    rm -rf "$tmp/data"
    "$QV_BIN" --data-dir "$tmp/data" >"$tmp/out" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 1 100); do
        window=$(xdotool search --name '^Quorvant$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "no game window"
    focus_window 720x432
}

# focus_window WIDTHxHEIGHT: waits for the game window of that size and gives it the keyboard.
focus_window() {
    for _ in $(seq 1 50); do
        for w in $(xdotool search --name '^Quorvant$' 2>/dev/null); do
            size=$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry:/ {print $2}')
            if [ "$size" = "$1" ]; then
                focus_id "$w"
                sleep 0.3
                return 0
            fi
        done
        sleep 0.1
    done
    fail "no $1 game window"
}

# wait_for TEXT: the game printed TEXT within a few seconds.
wait_for() {
    for _ in $(seq 1 50); do
        grep -q "$1" "$tmp/out" && return 0
        sleep 0.1
    done
    fail "no \"$1\""
}

expect_clean_exit() {
    for _ in $(seq 1 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    set +e
    wait "$pid"
    local rc=$?
    set -e
    pid=
    [ "$rc" = 0 ] || fail "exit status $rc after $1"
    [ -f "$tmp/data/Quorvant Data/game.settings" ] || fail "settings not saved after $1"
}

start_game
xdotool key alt+Return
wait_for "FULLSCREEN NOW"
screen=$(xdpyinfo | awk '/dimensions:/ {print $2}')
wait_for "Size: ${screen/x/ }"
focus_window "$screen"
xdotool key alt+Return
wait_for "WINDOWED NOW"
wait_for "Size: 720 432"
focus_window 720x432
xdotool key Escape
expect_clean_exit "Escape on the startup screen"

start_game
xdotool key ctrl+q
expect_clean_exit "Ctrl+Q"
echo PASS
