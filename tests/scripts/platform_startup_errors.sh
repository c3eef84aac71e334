#!/usr/bin/env bash
# What the real binary says when it cannot run as asked: no display, no resources, no sound
# device; the short options and --quiet.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Runs the binary with the given environment changes and arguments; leaves the status in $rc.
run() {
    set +e
    timeout 60 env "$@" >"$tmp/out" 2>"$tmp/err"
    rc=$?
    set -e
}

run -u DISPLAY "$QV_BIN" --data-dir "$tmp/data" --frames 3
[ "$rc" = 1 ] || fail "no display: status $rc, not 1"
grep -q 'cannot open the game window: no display' "$tmp/err" || fail "no display: $(cat "$tmp/err")"
run DISPLAY=:9999 "$QV_BIN" --data-dir "$tmp/data" --frames 3
[ "$rc" = 1 ] || fail "unreachable display: status $rc, not 1"
grep -q 'cannot connect to the display ":9999"' "$tmp/err" || fail "unreachable display: $(cat "$tmp/err")"

# A copy of the binary outside the build tree has no resources beside it.
mkdir -p "$tmp/bin" "$tmp/empty"
cp "$QV_BIN" "$tmp/bin/quorvant"
run QUORVANT_RESOURCES= "$tmp/bin/quorvant" --headless --data-dir "$tmp/data" --frames 3
if [ ! -f /usr/local/share/quorvant/quorvant.dat ]; then
    [ "$rc" = 1 ] || fail "no resources: status $rc, not 1"
    grep -qx "  $tmp/share/quorvant" "$tmp/err" || fail "no resources: the folder beside the binary is not named: $(cat "$tmp/err")"
fi
run "$QV_BIN" --headless --data-dir "$tmp/data" --frames 3 --resources "$tmp/empty"
[ "$rc" = 1 ] || fail "empty --resources: status $rc, not 1"
grep -qx "  $tmp/empty" "$tmp/err" || fail "empty --resources is not named: $(cat "$tmp/err")"

# No sound device (a driver list naming none): one line, then silence from the audio library
# for a whole run through the startup screens into the level.
run ALSOFT_DRIVERS=no-such-driver "$QV_BIN" --headless --data-dir "$tmp/data" --frames 240 \
    --play "$QV_BUILD/resources/quorvant.dat"
[ "$rc" = 0 ] || fail "no sound device: status $rc"
[ "$(grep -c 'no sound device' "$tmp/err")" = 1 ] || fail "no sound device is not said once: $(head "$tmp/err")"
! grep -qi 'openal\|audio device' "$tmp/err" || fail "audio errors without a device: $(head "$tmp/err")"

# The output is kept first: grep -q stops reading at its match, and the program writing on into
# the closed pipe would fail the pipeline under pipefail.
help=$("$QV_BIN" -h) || fail "-h: status $?"
grep -q 'Usage: quorvant' <<<"$help" || fail "-h"
version=$("$QV_BIN" -v) || fail "-v: status $?"
grep -q '^Quorvant [0-9]' <<<"$version" || fail "-v"

# --quiet: nothing on standard output, the run itself unchanged.
"$QV_BIN" --quiet --headless --frames 30 --data-dir "$tmp/data" --trace "$tmp/trace" >"$tmp/out"
[ ! -s "$tmp/out" ] || fail "--quiet still prints: $(head -3 "$tmp/out")"
[ "$(wc -l <"$tmp/trace")" = 30 ] || fail "--quiet run wrote $(wc -l <"$tmp/trace") trace lines"
"$QV_BIN" --headless --frames 3 --data-dir "$tmp/data" >"$tmp/out"
grep -q 'BEGIN StartState' "$tmp/out" || fail "the progress lines are gone without --quiet"
echo PASS
