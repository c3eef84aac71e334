#!/usr/bin/env bash
# The command line of the real binary: help, version, bad input, headless frames, trace lines,
# and a replay recorded again frame for frame.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

"$QV_BIN" --help >"$tmp/help" || fail "--help exits non-zero"
for option in --data-dir --resources --seed --headless --frames --record --replay --trace --frame-times --play; do
    grep -q -- "$option" "$tmp/help" || fail "--help does not mention $option"
done
version=$("$QV_BIN" --version) || fail "--version: status $?"
grep -q '^Quorvant [0-9]' <<<"$version" || fail "--version"

expect_usage() {
    set +e
    "$QV_BIN" "$@" >"$tmp/out" 2>&1
    local rc=$?
    set -e
    [ "$rc" = 2 ] || fail "$* exits $rc, not 2"
    grep -q 'Usage: quorvant' "$tmp/out" || fail "$* prints no usage"
}
expect_usage --no-such-option
expect_usage --frames many
expect_usage --seed
printf 'L\nQ\n' >"$tmp/bad.rec"
expect_usage --headless --data-dir "$tmp/data" --replay "$tmp/bad.rec"
expect_usage --headless --data-dir "$tmp/data" --replay "$tmp/missing.rec"
# Replays are read like every data file: regular files only, of bounded size, never blocking.
expect_usage --headless --data-dir "$tmp/data" --replay /dev/zero
expect_usage --headless --data-dir "$tmp/data" --replay "$tmp"
mkfifo "$tmp/pipe.rec"
timeout 10 "$QV_BIN" --headless --data-dir "$tmp/data" --replay "$tmp/pipe.rec" >/dev/null 2>&1 && fail "a pipe as replay"
[ $? -eq 2 ] || fail "a pipe as replay does not exit 2 at once"

"$QV_BIN" --headless --frames 5 --seed 3 --data-dir "$tmp/data" --trace "$tmp/trace" >/dev/null
[ "$(wc -l <"$tmp/trace")" = 5 ] || fail "5 frames give $(wc -l <"$tmp/trace") trace lines"
head -1 "$tmp/trace" | grep -q '^{"frame": 0, "screen": "startup"' || fail "first trace line: $(head -1 "$tmp/trace")"
tail -1 "$tmp/trace" | grep -q '^{"frame": 4, ' || fail "last trace line: $(tail -1 "$tmp/trace")"
[ -f "$tmp/data/Quorvant Data/game.settings" ] || fail "settings not saved at the end of the frames"

# Frame times: a header, one line of four numbers and the screen per frame, the peak memory last.
"$QV_BIN" --headless --frames 5 --data-dir "$tmp/data" --play "$QV_BUILD/resources/quorvant.dat" \
    --frame-times "$tmp/times" >/dev/null
[ "$(wc -l <"$tmp/times")" = 7 ] || fail "5 frames give $(wc -l <"$tmp/times") frame-time lines"
head -1 "$tmp/times" | grep -qx '# frame wall_us update_us draw_us display_us screen' || fail "frame-time header"
[ "$(grep -cE '^[0-4]( [0-9]+){4} level$' "$tmp/times")" = 5 ] || fail "frame-time lines: $(cat "$tmp/times")"
tail -1 "$tmp/times" | grep -qE '^# peak_rss_kb [1-9][0-9]*$' || fail "peak memory line: $(tail -1 "$tmp/times")"
set +e
"$QV_BIN" --headless --data-dir "$tmp/data" --frame-times "$tmp/no/such/folder/times" >"$tmp/out" 2>&1
rc=$?
set -e
[ "$rc" = 2 ] && grep -q 'cannot write' "$tmp/out" || fail "an unwritable frame-times file: status $rc"

printf '# walk, jump, stand\nR*4\nRJ\n.\nLA*2\n' >"$tmp/in.rec"
"$QV_BIN" --headless --frames 12 --data-dir "$tmp/data" --replay "$tmp/in.rec" \
    --record "$tmp/out.rec" >/dev/null
grep -v '^#' "$tmp/out.rec" >"$tmp/got"
printf 'R*4\nRJ\n.\nLA*2\n.*4\n' >"$tmp/want"
diff "$tmp/want" "$tmp/got" || fail "recorded replay differs"
# The same seed and replay give the same run frame for frame, and the replayed controls reach the
# level: a run without them goes differently.
printf 'R*40\nRJ*10\n.*20\nLA*30\n' >"$tmp/walk.rec"
play() {
    "$QV_BIN" --headless --frames 150 --seed 9 --data-dir "$tmp/data-$1" \
        --play "$QV_BUILD/resources/quorvant.dat" --trace "$tmp/$1.trace" "${@:2}" >/dev/null 2>&1
}
play walk1 --replay "$tmp/walk.rec"
play walk2 --replay "$tmp/walk.rec"
play still
grep -q '"screen": "level"' "$tmp/walk1.trace" || fail "the level never ran"
cmp -s "$tmp/walk1.trace" "$tmp/walk2.trace" || fail "two replays of one seed differ"
! cmp -s "$tmp/walk1.trace" "$tmp/still.trace" || fail "the replayed controls changed nothing"
echo PASS
