#!/usr/bin/env bash
# The emergency save end to end, twice over the resume path of a real start:
# 1. A start with the abnormal-exit marker set resumes a hand-made save-point save of a custom
#    world; the level runs headless until SIGTERM, which writes "saves/sudden.stop" in full and
#    sets the marker to 0xDEADBEEF.
# 2. The next start opens straight into that level with the same player and the same entities
#    (the room is not refilled), and the marker then holds 0xCAFEDEAD.
set -euo pipefail
tmp=$(mktemp -d)
trap 'if [ -n "${pid:-}" ]; then kill "$pid" 2>/dev/null || true; fi; rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; tail -20 "$tmp/out" 2>/dev/null; exit 1; }
data="$tmp/data"
marker="$data/Quorvant Data/sudden.stop"
save="$data/Quorvant Data/saves/sudden.stop"
mkdir -p "$data/Quorvant Data/levels" "$data/Quorvant Data/saves"

# Big-endian integers, bytes and length-prefixed strings, as the game's files hold them.
u32() { printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((($1 >> 24) & 255)) $((($1 >> 16) & 255)) $((($1 >> 8) & 255)) $(($1 & 255)))"; }
u8() { printf "$(printf '\\%03o' "$1")"; }
str() { u32 ${#1}; printf '%s' "$1"; }

# World "fixture": one chunk (view 3) with a stone floor on row 6 and walls at both ends. The
# player starts at (2, 5), shut off by a wall at column 4 so that nothing can reach it; right of
# the wall stand two shoot blocks (tile 97) that never move and a slime (tile 13) that walks.
{
    u32 1; u32 2; u32 5; u32 15; u32 8
    for y in 0 1 2 3 4 5 6 7; do
        for x in $(seq 0 14); do
            tile=0 extra=0
            if [ "$y" = 6 ] || [ "$x" = 0 ] || [ "$x" = 4 ] || [ "$x" = 14 ]; then tile=2 extra=11; fi
            if [ "$y" = 5 ] && { [ "$x" = 6 ] || [ "$x" = 12 ]; }; then tile=97 extra=4; fi
            if [ "$y" = 5 ] && [ "$x" = 9 ]; then tile=13 extra=6; fi
            u8 "$tile"; u8 "$extra"
        done
    done
    u32 0          # triggers
    u32 1; u32 1; u8 3
    u32 0          # save points
} >"$data/Quorvant Data/levels/fixture.dat"

# A save-point save of that world at its start, and the marker of an abnormal exit.
spawn=SPAWNLOCATIONSARESUPERCOOLANDSTUFFWOOOOTURTLES
{
    u32 3735928559; str fixture
    u32 1; u8 2; str lastSaveLocation; str "$spawn"
    u32 0; u32 0; u32 0
    str WOOGAWOOGAWOO
} >"$save"
u32 3735928559 >"$marker"

"$QV_BIN" --headless --seed 1 --data-dir "$data" --trace "$tmp/trace1" >"$tmp/out" 2>&1 &
pid=$!
for _ in $(seq 1 400); do
    n=$(grep -c '"screen": "level"' "$tmp/trace1" 2>/dev/null) || n=0
    [ "$n" -ge 200 ] && break
    sleep 0.05
done
kill -TERM "$pid"
set +e
wait "$pid"
rc=$?
set -e
pid=
[ "$rc" = 0 ] || fail "exit status $rc after SIGTERM"
head -1 "$tmp/trace1" | grep -q '"screen": "level"' || fail "the first start did not resume: $(head -1 "$tmp/trace1")"
grep -q 'Save file successfully written.' "$tmp/out" || fail "no emergency save written"
[ "$(od -An -tx1 -N4 "$marker" | tr -d ' \n')" = deadbeef ] || fail "marker is not 0xDEADBEEF"
[ "$(od -An -tx1 -N4 "$save" | tr -d ' \n')" = deadbeef ] || fail "emergency save lacks its check value"
grep -q OHCRAP "$save" || fail "the emergency save is not a full save"

"$QV_BIN" --headless --seed 1 --frames 1 --data-dir "$data" --trace "$tmp/trace2" >"$tmp/out" 2>&1 \
    || fail "the resumed run failed"
[ "$(od -An -tx1 -N4 "$marker" | tr -d ' \n')" = cafedead ] || fail "marker not cleared"

last=$(tail -1 "$tmp/trace1")
first=$(head -1 "$tmp/trace2")
echo "$first" | grep -q '"screen": "level"' || fail "no resume: $first"
# The player stood still on the floor, so one frame later it stands at the same place.
player() { sed -E 's/.*"player": (\{[^}]*\}|null).*/\1/' <<<"$1"; }
[ "$(player "$last")" = "$(player "$first")" ] || fail "player moved: $(player "$last") vs $(player "$first")"
[ "$(player "$first")" != null ] || fail "no player after the resume"
# The same entities in the same order; the shoot blocks exactly where they were, the slime
# within one frame's step (a refilled room would put it back on its tile).
entities() { grep -o '{"class": "[A-Za-z]*", "x": [-0-9.e+]*, "y": [-0-9.e+]*}' <<<"$1" |
    sed -E 's/\{"class": "([A-Za-z]*)", "x": ([^,]*), "y": ([^}]*)\}/\1 \2 \3/'; }
entities "$last" >"$tmp/before"
entities "$first" >"$tmp/after"
[ "$(cut -d' ' -f1 "$tmp/before")" = "$(cut -d' ' -f1 "$tmp/after")" ] ||
    fail "entity classes differ: $(tr '\n' ' ' <"$tmp/before") vs $(tr '\n' ' ' <"$tmp/after")"
grep -q cSlime "$tmp/before" || fail "the room was never filled: $(tr '\n' ' ' <"$tmp/before")"
paste -d' ' "$tmp/before" "$tmp/after" | awk '
    $1 == "cShootBlock" && ($2 != $5 || $3 != $6) { print "moved: " $0; bad = 1 }
    $1 == "cSlime" && (($2 - $5) ^ 2 > 36 || ($3 - $6) ^ 2 > 36) { print "moved: " $0; bad = 1 }
    END { exit bad }' || fail "entities moved between the save and the resume"
echo PASS
