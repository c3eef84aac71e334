#!/usr/bin/env bash
# Termination signals stop the program cleanly between two frames: exit status 0, the emergency
# stop runs, the settings are saved. A level played from a file (--play) is never resumed, so it
# leaves no marker; neither does a stop outside a level. (The emergency save and the resume of a
# slot's level are followed end to end by saves_emergency_resume.sh.)
set -euo pipefail
tmp=$(mktemp -d)
trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }

# stop_after SIGNAL SCREEN [options...]: runs headless until SCREEN has run a few frames, then
# sends SIGNAL and checks the clean stop.
stop_after() {
    local signal=$1 screen=$2
    shift 2
    local data="$tmp/data-$signal"
    rm -rf "$data" "$tmp/trace"
    "$QV_BIN" --headless --seed 1 --data-dir "$data" --trace "$tmp/trace" "$@" >"$tmp/out" 2>&1 &
    pid=$!
    for _ in $(seq 1 400); do
        n=$(grep -c "\"screen\": \"$screen\"" "$tmp/trace" 2>/dev/null) || n=0
        [ "$n" -ge 3 ] && break
        sleep 0.05
    done
    [ "$n" -ge 3 ] || fail "$screen never ran"
    kill "-$signal" "$pid"
    set +e
    wait "$pid"
    local rc=$?
    set -e
    pid=
    [ "$rc" = 0 ] || fail "exit status $rc after SIG$signal"
    grep -q 'Engine sudden termination.' "$tmp/out" || fail "no emergency stop after SIG$signal"
    [ -f "$data/Quorvant Data/game.settings" ] || fail "settings not saved after SIG$signal"
    [ ! -e "$data/Quorvant Data/sudden.stop" ] || fail "marker set after SIG$signal in $screen"
}

stop_after TERM level --play "$QV_BUILD/resources/quorvant.dat"
stop_after HUP startup
stop_after INT startup
echo PASS
