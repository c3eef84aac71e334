#!/usr/bin/env bash
# Plays one fixture arena per boss headless from a committed input script and follows the trace:
# the boss is there, dies to the player's shots without killing the player, and the door that its
# death opens lets the player walk on into the next room (view 5). The cow leaves a steak that
# must be eaten first.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# play NAME FRAMES: compiles fixtures/boss_NAME.world and plays it with boss_NAME.replay.
play() {
    local name=$1 frames=$2
    "$QV_BUILD/tools/world/qvworld" "$here/fixtures/boss_$name.world" "$work/$name.dat" > /dev/null
    "$QV_BIN" --headless --seed 7 --data-dir "$work/data" --play "$work/$name.dat" \
        --replay "$here/fixtures/boss_$name.replay" --trace "$work/$name.jsonl" --frames "$frames" \
        > "$work/$name.out"
    trace="$work/$name.jsonl"
    [ "$(wc -l < "$trace")" -eq "$frames" ] || { echo "FAIL: $name: expected $frames trace lines"; exit 1; }
    last=0
    echo "$name:"
}

# Each milestone must appear in a later frame than the one before.
milestone() {
    local what=$1 pattern=$2 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -E -- "$pattern" | cut -d: -f1 || true)
    if [ -z "$line" ]; then
        echo "FAIL: $what (no frame after $last matches $pattern)"
        exit 1
    fi
    last=$((last + line))
    echo "  frame $((last - 1)): $what"
}
# The first frame after the last milestone that does not match.
milestone_not() {
    local what=$1 pattern=$2 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -v -E -- "$pattern" | cut -d: -f1 || true)
    [ -n "$line" ] || { echo "FAIL: $what (every frame after $last matches $pattern)"; exit 1; }
    last=$((last + line))
    echo "  frame $((last - 1)): $what"
}
never_dies() {
    if grep -q '"player": null' "$trace"; then echo "FAIL: the player died"; exit 1; fi
}
has() { echo "\"class\": \"$1\""; }

play slug 320
milestone "the slug boss fills its arena" "\"view\": 200,.*$(has cSlugBoss)"
milestone_not "shot down" "$(has cSlugBoss)"
milestone "through the opened door" '"view": 5,'
never_dies

play knight 700
milestone "the knight boss fills its arena" "\"view\": 201,.*$(has cKnightBoss)"
milestone "it fires its laser" "$(has cKnightBossLaser)"
milestone_not "the laser goes when the knight walks on" "$(has cKnightBossLaser)"
milestone_not "shot down" "$(has cKnightBoss)"
milestone "through the opened door" '"view": 5,'
never_dies

play eye 1800
milestone "the eye boss fills its arena" "\"view\": 202,.*$(has cEyeBoss)"
milestone "it fires bolts" "$(has cEyeBossBullet)"
milestone_not "shot down" "$(has cEyeBoss)"
milestone "through the opened door" '"view": 5,'
never_dies

play mummy 1500
milestone "the mummy boss fills its arena" "\"view\": 204,.*$(has cMummyBoss)"
milestone "it throws bullets" "$(has cMummyBossBullet)"
milestone_not "shot down" "$(has cMummyBoss)"
milestone "through the opened door" '"view": 5,'
never_dies

play cow 300
milestone "the cow fills its arena" "\"view\": 203,.*$(has cCowBoss)"
milestone "one shot leaves a steak" "$(has cSteakBoss)"
if sed -n "${last}p" "$trace" | grep -q "$(has cCowBoss)"; then echo "FAIL: the cow outlived its steak"; exit 1; fi
milestone_not "the steak is eaten" "$(has cSteakBoss)"
milestone "through the opened door" '"view": 5,'
never_dies

play ghost 1760
milestone "the ghost boss fills its arena" "\"view\": 205,.*$(has cGhostBoss)"
milestone "the x-ray sight is on" '"sight": true'
milestone "it drops slimes" "$(has cSlime)"
milestone_not "shot down in x-ray sight" "$(has cGhostBoss)"
milestone "through the opened door" '"view": 5,'
never_dies
