#!/usr/bin/env bash
# The committed story routes (assets/world/routes/*.replay, made by the route bot from the
# waypoints beside them) played by the real binary from a new game, checked in the trace: the
# menus lead into save slot 1 and the route reaches the ending; and the ending of a small fixture
# world (tests/scripts/fixtures/ending.*), the king's rule on its own. Then the bot itself: the
# replay it makes now is the committed one (else the world or the physics changed: run
# scripts/regen-routes.sh). The bot's runs with jittered presses are story_route_jitter_*.sh.
set -euo pipefail
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
routes="$QV_SRC/assets/world/routes"
bot="$QV_BUILD/tools/route/qvroute"
res="$QV_BUILD/resources"

frames_of() { awk '!/^#/ && NF { n = split($0, p, "*"); t += (n > 1 ? p[2] : 1) } END { print t }' "$1"; }
seed_of() { awk '$1 == "seed" { print $2 }' "$1"; }

# Plays ROUTE's committed replay; leaves the trace in $work/NAME.trace and the data in $work/NAME.
play() {
    local name=$1 replay="$routes/$1.replay" frames
    frames=$(frames_of "$replay")
    "$QV_BIN" --headless --seed "$(seed_of "$routes/$name.route")" --resources "$res" \
        --data-dir "$work/$name" --replay "$replay" --trace "$work/$name.trace" --frames "$frames" \
        > "$work/$name.out" 2>&1
    [ "$(wc -l < "$work/$name.trace")" -eq "$frames" ] || { echo "FAIL: $name: the run stopped early"; exit 1; }
}

last=0
milestone() {
    local trace=$1 what=$2 pattern=$3 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -E -- "$pattern" | cut -d: -f1 || true)
    [ -n "$line" ] || { echo "FAIL: $what (no frame after $last matches $pattern)"; exit 1; }
    last=$((last + line))
    echo "frame $((last - 1)): $what"
}
held() { echo "\"powerups\": $1, \"green\": $2, \"red\": $3, \"view\": $4,"; }

# The route to the ending: from the landing west through the jungle to the jump, the slug and the
# shot and home by the portal, then east through the desert past the eye to the fire, down through
# the magma caves to the gate at the waters, through the water to the knight and the x-ray
# powerup, through the ruins to the ghost and the run powerup, the way back for the four red items
# that want the sight and running, then the tomb (its three red items, the mummy, the cow), the
# king's hall and the king, who lets the player with ten red items through to the ending screen.
play story
t="$work/story.trace"
milestone "$t" "the title" '"screen": "title"'
milestone "$t" "the main menu" '"screen": "menu"'
milestone "$t" "the save slots, slot 1 chosen" '"screen": "saves".*"selected": 0'
milestone "$t" "a new game at the landing" "$(held 0 0 0 0)"
milestone "$t" "the jungle's edge" "$(held 0 0 0 20)"
milestone "$t" "up the hollow trunk" "$(held 0 0 0 22)"
milestone "$t" "the jump powerup in the crown" "$(held 1 0 0 26)"
milestone "$t" "the slug's den" '"view": 200,.*"cSlugBoss"'
milestone "$t" "the shot powerup" "$(held 3 '[0-9]+' 0 23)"
milestone "$t" "the portal home to the landing" "$(held 3 '[0-9]+' 0 0).*SPAWNLOCATIONS"
milestone "$t" "strong shots break the strongium into the desert" "$(held 3 '[0-9]+' 0 70)"
milestone "$t" "into the eye's den" '"view": 201,.*"cEyeBoss"'
milestone "$t" "the eye is shot down, the fire powerup" "$(held 7 '[0-9]+' 0 76)"
milestone "$t" "down the sinkhole's magma" "$(held 7 '[0-9]+' 0 77)"
milestone "$t" "the magma caves" "$(held 7 '[0-9]+' 0 10)"
milestone "$t" "the vent's save point, half way across the caves" "$(held 7 '[0-9]+' 0 13)"
milestone "$t" "the gate of the caves" "$(held 7 '[0-9]+' 0 17)"
milestone "$t" "the shore of the waters" "$(held 7 '[0-9]+' 0 80)"
milestone "$t" "the knight's keep" '"view": 200,.*"cKnightBoss"'
milestone "$t" "the knight is shot down, the x-ray powerup" "$(held 15 '[0-9]+' '[0-9]+' 88)"
milestone "$t" "the x-ray sight on in the shrine" '"view": 88,.*"sight": true'
milestone "$t" "the drain's red item in the sight" "$(held 15 '[0-9]+' 2 89)"
milestone "$t" "the trench" "$(held 15 '[0-9]+' 2 80)"
milestone "$t" "the vault of the ruins" "$(held 15 '[0-9]+' 2 90)"
milestone "$t" "the catacomb's red item" "$(held 15 '[0-9]+' 3 99)"
milestone "$t" "the garden" "$(held 15 '[0-9]+' 3 95)"
milestone "$t" "the ghost's gate" "$(held 15 '[0-9]+' 3 99)"
milestone "$t" "into the ghost's hall" '"view": 210,.*"cGhostBoss"'
milestone "$t" "the ghost is shot down, the run powerup" "$(held 31 '[0-9]+' 3 96)"
milestone "$t" "the run shrine's portal to the kelp cave" "$(held 31 '[0-9]+' 3 81)"
milestone "$t" "the magma vault's red item, over the spikes in the sight" "$(held 31 '[0-9]+' 4 11)"
milestone "$t" "the cockpit's red item" "$(held 31 '[0-9]+' 5 4)"
milestone "$t" "the lookout's red item, over the branch's gap" "$(held 31 '[0-9]+' 6 27)"
milestone "$t" "the high dunes' red item" "$(held 31 '[0-9]+' 7 70)"
milestone "$t" "back through the trench's portal" "$(held 31 '[0-9]+' 7 80)"
milestone "$t" "the tomb's gate" "$(held 31 '[0-9]+' 7 30)"
milestone "$t" "the canopic chamber's red item, in the sight" "$(held 31 '[0-9]+' 8 34)"
milestone "$t" "the treasury's red item, behind its switch and strongium" "$(held 31 '[0-9]+' 9 37)"
milestone "$t" "into the mummy's hall" '"view": 211,.*"cMummyBoss"'
milestone "$t" "the mummy is shot down: the embalmer's save" "$(held 31 '[0-9]+' 9 39)"
milestone "$t" "into the cow's pen" '"view": 212,.*"cCowBoss"'
milestone "$t" "the cow is shot down, its steak eaten: the antechamber" "$(held 31 '[0-9]+' 9 120)"
milestone "$t" "the red sanctum's red item: all ten" "$(held 31 '[0-9]+' 10 125)"
milestone "$t" "the hall of banners" "$(held 31 '[0-9]+' 10 121)"
milestone "$t" "the royal vault" "$(held 31 '[0-9]+' 10 124)"
milestone "$t" "the king in the throne hall" '"view": 123,.*"cOedKing"'
milestone "$t" "the king lets the player through: the ending" '"screen": "end"'
if grep -q '"player": null' "$t"; then echo "FAIL: the player died on the way"; exit 1; fi
[ -f "$work/story/Quorvant Data/saves/quorvant_slot1.sav" ] || { echo "FAIL: nothing saved in slot 1"; exit 1; }
echo "slot 1 holds the saved game"

# The ending itself, on a small world: its red item, the king's welcome, the ending screen.
fixtures="$QV_SRC/tests/scripts/fixtures"
"$QV_BUILD/tools/world/qvworld" "$fixtures/ending.world" "$work/ending.dat" > /dev/null
frames=$(frames_of "$fixtures/ending.replay")
"$QV_BIN" --headless --seed "$(seed_of "$fixtures/ending.route")" --resources "$res" --data-dir "$work/ending" \
    --play "$work/ending.dat" --replay "$fixtures/ending.replay" --trace "$work/ending.trace" --frames "$frames" \
    > "$work/ending.out" 2>&1
last=0
milestone "$work/ending.trace" "the small world's red item" '"screen": "level".*"red": 1,'
milestone "$work/ending.trace" "the king lets the player through: the ending" '"screen": "end"'

for route in "$routes"/*.route "$fixtures"/*.route; do
    routes=$(dirname "$route")
    name=$(basename "$route" .route)
    [ "$name" != full ] || continue  # the 100 % route has a test of its own: full_route.sh
    "$bot" "$route" "$work/$name.again" --resources "$res" --data-dir "$work/$name-again" > /dev/null 2> "$work/$name.log" \
        || { cat "$work/$name.log"; echo "FAIL: the bot no longer finishes $name"; exit 1; }
    cmp -s <(grep -v '^#' "$work/$name.again") <(grep -v '^#' "$routes/$name.replay") \
        || { echo "FAIL: $name.replay is not what the bot makes now: run scripts/regen-routes.sh"; exit 1; }
done
echo "story routes pass"
