#!/usr/bin/env bash
# Plays the built-in story world headless from a committed input script (made by the route bot
# from the waypoints of assets/world/routes/story.route, started with --play) to the ending
# and follows the trace room by room: west from the landing down the cliff to the
# jungle, up the hollow trunk and the crown to the jump powerup, down the vine slope and the pond's
# drain to the slug's den, the slug shot down, the shot powerup, the strongium and the portal home,
# then east through the strongium into the desert, the eye shot down, the fire powerup, the
# sinkhole's magma down to the caves and west through them to the shore of the waters, through the
# water to the knight, the x-ray powerup behind it and the sight turned on, and on through the
# ruins: the drain's red item, the trench, the vault, the catacomb's red item, the garden, the
# ghost shot down and the run powerup; then the way back for the magma vault's, the cockpit's, the
# lookout's and the high dunes' red items, to the trench; back through the ruins to the tomb (the
# canopic chamber's and the treasury's red items, the mummy and the cow shot down, the red
# sanctum's red item), the king's hall and the king, and the ending screen. The player never dies.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

frames=53217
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

milestone "starts at the landing with nothing" "$(held 0 0 0 0)"
milestone "west over the rocks" "$(held 0 0 0 1)"
milestone "down the cliff to the jungle's edge" "$(held 0 0 0 20)"
milestone "up the hollow trunk" "$(held 0 0 0 22)"
milestone "over the canopy" "$(held 0 0 0 24)"
milestone "the crown" "$(held 0 0 0 26)"
milestone "the jump powerup" "$(held 1 0 0 26)"
milestone "the green item above it opens its dialog" "$(held 1 1 0 26).*\"dialog\": true"
milestone "the dialog is dismissed" "$(held 1 1 0 26).*\"dialog\": false"
milestone "down the vine slope" "$(held 1 1 0 28)"
milestone "the green item on the pond's bottom" "$(held 1 2 0 29)"
milestone "down the drain into the roots" "$(held 1 2 0 20)"
milestone "into the slug's den" "$(held 1 2 0 200).*\"class\": \"cSlugBoss\""
milestone_not "the slug is shot down" "\"class\": \"cSlugBoss\""
milestone "the shot powerup past the slug's door" "$(held 3 2 0 23)"
milestone "the portal home to the landing" "$(held 3 2 0 0)"
milestone "strong shots break the strongium into the desert" "$(held 3 2 0 70)"
milestone "the dunes" "$(held 3 2 0 71)"
milestone "the oasis" "$(held 3 2 0 72)"
milestone "into the eye's den" "$(held 3 2 0 201).*\"class\": \"cEyeBoss\""
milestone_not "the eye is shot down" "\"class\": \"cEyeBoss\""
milestone "the fire powerup and its dialog" "$(held 7 2 0 76).*\"dialog\": true"
milestone "the dialog is dismissed" "$(held 7 2 0 76).*\"dialog\": false"
milestone "down the sinkhole's magma" "$(held 7 2 0 77)"
milestone "the magma caves" "$(held 7 2 0 10)"
milestone "the forge" "$(held 7 2 0 12)"
milestone "the crossing" "$(held 7 2 0 14)"
milestone "the chimney" "$(held 7 2 0 16)"
milestone "the gate of the caves" "$(held 7 2 0 17)"
milestone "the shore of the waters" "$(held 7 2 0 80)"
milestone "the lagoon" "$(held 7 "$any" "$any" 81)"
milestone "into the knight's keep" "$(held 7 "$any" "$any" 200).*\"class\": \"cKnightBoss\""
milestone_not "the knight is shot down" "\"class\": \"cKnightBoss\""
milestone "the x-ray powerup in the shrine behind it" "$(held 15 "$any" "$any" 88)"
milestone "the x-ray sight on" "$(held 15 "$any" "$any" 88).*\"sight\": true"
milestone "the drain's red item" "$(held 15 "$any" 2 89)"
milestone "the trench" "$(held 15 "$any" 2 80)"
milestone "the vault of the ruins" "$(held 15 "$any" 2 90)"
milestone "the catacomb's red item" "$(held 15 "$any" 3 99)"
milestone "the garden" "$(held 15 "$any" 3 95)"
milestone "the ghost's gate" "$(held 15 "$any" 3 99)"
milestone "into the ghost's hall" "$(held 15 "$any" 3 210).*\"class\": \"cGhostBoss\""
milestone_not "the ghost is shot down" "\"class\": \"cGhostBoss\""
milestone "the run powerup" "$(held 31 "$any" 3 96)"
milestone "the kelp cave" "$(held 31 "$any" 3 81)"
milestone "the magma vault's red item" "$(held 31 "$any" 4 11)"
milestone "the cockpit's red item" "$(held 31 "$any" 5 4)"
milestone "the lookout's red item" "$(held 31 "$any" 6 27)"
milestone "the high dunes' red item" "$(held 31 "$any" 7 70)"
milestone "back at the trench" "$(held 31 "$any" 7 80)"
milestone "the tomb's gate" "$(held 31 "$any" 7 30)"
milestone "the canopic chamber's red item" "$(held 31 "$any" 8 34)"
milestone "the treasury's red item" "$(held 31 "$any" 9 37)"
milestone "into the mummy's hall" "$(held 31 "$any" 9 211).*\"class\": \"cMummyBoss\""
milestone_not "the mummy is shot down" "\"class\": \"cMummyBoss\""
milestone "the embalmer's save" "$(held 31 "$any" 9 39)"
milestone "into the cow's pen" "$(held 31 "$any" 9 212).*\"class\": \"cCowBoss\""
milestone "the antechamber past the cow" "$(held 31 "$any" 9 120)"
milestone "the red sanctum's red item: all ten" "$(held 31 "$any" 10 125)"
milestone "the hall of banners" "$(held 31 "$any" 10 121)"
milestone "the gallery" "$(held 31 "$any" 10 122)"
milestone "the royal vault" "$(held 31 "$any" 10 124)"
milestone "the throne hall and the king" "$(held 31 "$any" 10 123).*\"class\": \"cOedKing\""
milestone "the king lets the player through: the ending" '"screen": "end"'
if grep -q '"player": null' "$trace"; then echo "FAIL: the player died on the way"; exit 1; fi
