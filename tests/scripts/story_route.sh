#!/usr/bin/env bash
# Plays the built-in story world headless from a committed input script along its opening route
# and follows the trace room by room: west through the jungle, the climb to the tree top and the
# jump powerup, the red item on the tree top's ledge, the drop through the hive room into the slug's
# arena, the slug shot down, the shot powerup and the portal home, then east over the plains,
# through the strongium with strong shots, across the desert to the eye boss, the fire powerup
# past its door and the portal home beside it. The player never dies.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

frames=5261
"$QV_BIN" --headless --seed 1 --data-dir "$work/data" --play "$QV_BUILD/resources/quorvant.dat" \
    --replay "$here/fixtures/story_route.replay" --trace "$work/trace.jsonl" --frames "$frames" \
    > "$work/out.txt" 2>&1
trace="$work/trace.jsonl"
[ "$(wc -l < "$trace")" -eq "$frames" ] || { echo "FAIL: expected $frames trace lines"; exit 1; }

# Each milestone must appear in a later frame than the one before.
last=0
milestone() {
    local what=$1 pattern=$2 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -E -- "$pattern" | cut -d: -f1 || true)
    if [ -z "$line" ]; then
        echo "FAIL: $what (no frame after $last matches $pattern)"
        exit 1
    fi
    last=$((last + line))
    echo "frame $((last - 1)): $what"
}
milestone_not() {
    local what=$1 pattern=$2 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -v -E -- "$pattern" | cut -d: -f1 || true)
    [ -n "$line" ] || { echo "FAIL: $what (every frame after $last matches $pattern)"; exit 1; }
    last=$((last + line))
    echo "frame $((last - 1)): $what"
}
# held POWERUPS GREEN RED VIEW: the status members of a trace line; a field may be a pattern.
held() { echo "\"powerups\": $1, \"green\": $2, \"red\": $3, \"view\": $4,"; }
any='[0-9]+'

milestone "starts in the crash site with nothing" "$(held 0 0 0 0)"
milestone "west into the jungle" "$(held 0 0 0 20)"
milestone "the first green item opens its dialog" "$(held 0 1 0 20).*\"dialog\": true"
milestone "the dialog is dismissed" "$(held 0 1 0 20).*\"dialog\": false"
milestone "the jungle's west room" "$(held 0 "$any" 0 21)"
milestone "up the steps to the tree top" "$(held 0 "$any" 0 22)"
milestone "the jump powerup" "$(held 1 "$any" 0 22)"
milestone "the red item on the tree top's ledge" "$(held 1 "$any" 1 22)"
milestone "a green item on the tree top's west floor" "$(held 1 3 1 22)"
milestone "down through the hole to the hive room" "$(held 1 3 1 23)"
milestone "into the slug's arena" "$(held 1 3 1 202).*\"class\": \"cSlugBoss\""
milestone_not "the slug is shot down" "\"class\": \"cSlugBoss\""
milestone "through the opened door to the shot room" "$(held 1 3 1 25)"
milestone "the shot powerup" "$(held 3 3 1 25)"
milestone "the red item above the shot room's mound" "$(held 3 3 2 25)"
milestone "the portal behind the mound leads back to the jungle" "$(held 3 3 2 20)"
milestone "east over the crash site to the plains" "$(held 3 6 2 1)"
milestone "strong shots break the strongium into the desert gate" "$(held 3 6 2 70)"
milestone "the desert" "$(held 3 "$any" 2 71)"
milestone "the dunes" "$(held 3 "$any" 2 72)"
milestone "into the eye boss's room" "$(held 3 "$any" 2 200).*\"class\": \"cEyeBoss\""
milestone_not "the eye boss is shot down" "\"class\": \"cEyeBoss\""
milestone "through the opened door to the oasis" "$(held 3 "$any" 2 73)"
milestone "the fire powerup and its dialog" "$(held 7 "$any" 2 73).*\"dialog\": true"
milestone "the dialog is dismissed" "$(held 7 "$any" 2 73).*\"dialog\": false"
milestone "the portal beside the fire powerup leads home" "$(held 7 "$any" 2 0)"
if grep -q '"player": null' "$trace"; then echo "FAIL: the player died on the way"; exit 1; fi
