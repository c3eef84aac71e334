#!/usr/bin/env bash
# The 100 % route of the story world (assets/world/routes/full.route and its committed replay)
# played by the real binary from a new game and checked in the trace: every powerup, all ten red
# items at the king, the ending, and after it the end-game places from the landing: the road to
# the moon, the moon garden's last green item, the moon man shot down, the green vault and the
# credits; at the end all 45 green items and every health orb. Then the bot: the replay it makes
# now is the committed one, and with its presses jittered (seed 1) it still finishes. Kept apart
# from story_routes.sh so that CTest runs the two long routes side by side.
set -euo pipefail
work="$(mktemp -d)"
bots=()
# The bot's runs in the background end with the test, also when a check fails first.
trap 'kill "${bots[@]}" 2> /dev/null || true; rm -rf "$work"' EXIT
routes="$QV_SRC/assets/world/routes"
bot="$QV_BUILD/tools/route/qvroute"
res="$QV_BUILD/resources"
route="$routes/full.route"
replay="$routes/full.replay"
# Until the bot finishes the whole route it stays full.route.draft, and this test is skipped.
[ -f "$route" ] || { echo "SKIP: no full.route yet (assets/world/routes/full.route.draft)"; exit 77; }

frames=$(awk '!/^#/ && NF { n = split($0, p, "*"); t += (n > 1 ? p[2] : 1) } END { print t }' "$replay")
seed=$(awk '$1 == "seed" { print $2 }' "$route")

# The bot's two runs take longest: they start first and run beside the playback.
"$bot" "$route" "$work/full.again" --resources "$res" --data-dir "$work/again" > /dev/null 2> "$work/again.log" &
again=$!
bots+=("$again")
"$bot" "$route" "$work/full.j1" --jitter 1 --resources "$res" --data-dir "$work/j1" > /dev/null 2> "$work/j1.log" &
jittered=$!
bots+=("$jittered")

t="$work/full.trace"
"$QV_BIN" --headless --seed "$seed" --resources "$res" --data-dir "$work/play" --replay "$replay" \
    --trace "$t" --frames "$frames" > "$work/play.out" 2>&1
[ "$(wc -l < "$t")" -eq "$frames" ] || { echo "FAIL: the run stopped early"; exit 1; }

# Each milestone is the first frame after the previous one that matches PATTERN (and not UNLESS).
last=0
milestone() {
    local what=$1 pattern=$2 unless=${3:-'^$'} line
    line=$(tail -n +"$((last + 1))" "$t" | grep -n -E -- "$pattern" | grep -v -E -- "$unless" | head -1 | cut -d: -f1 || true)
    [ -n "$line" ] || { echo "FAIL: $what (no frame after $last matches $pattern)"; exit 1; }
    last=$((last + line))
    echo "frame $((last - 1)): $what"
}
milestone "the save slots, slot 1 chosen" '"screen": "saves".*"selected": 0'
milestone "a new game at the landing" '"powerups": 0, "green": 0, "red": 0, "view": 0,'
milestone "the x-ray powerup" '"powerups": 15,'
milestone "the run powerup" '"powerups": 31,'
milestone "the red sanctum, an end-game place" '"view": 125, "special": "REDENDGAMEPORTAL"'
milestone "all ten red items in the throne hall" '"red": 10, "view": 123,'
milestone "the king lets the player through: the ending" '"screen": "end"'
milestone "the game resumes at the landing" '"screen": "level".*"view": 0,'
milestone "the road to the moon, an end-game place" '"view": 128, "special": "BLUEENDGAMEPORTAL"'
milestone "the moon garden's green item, the 45th" '"green": 45, .*"view": 126,'
milestone "the moon man shot down" '"view": 126,' 'cMoonMan'
milestone "the green vault, an end-game place" '"view": 127, "special": "GREENENDGAMEPORTAL"'
milestone "the credits, the last end-game place" '"view": 220, "special": "ENDOFCREDITS"'
end=$(tail -1 "$t")
grep -q '"maxhp": 50,' <<< "$end" || { echo "FAIL: not every health orb taken (5 and 3 for each orb): $end" | cut -c1-200; exit 1; }
grep -q '"powerups": 31, "green": 45, "red": 10,' <<< "$end" || { echo "FAIL: the route ends without everything"; exit 1; }
echo "every powerup, 45 green, 10 red and 15 health orbs at the end; $frames frames"
if grep -q '"player": null' "$t"; then echo "FAIL: the player died on the way"; exit 1; fi

wait "$again" || { cat "$work/again.log"; echo "FAIL: the bot no longer finishes full.route"; exit 1; }
cmp -s <(grep -v '^#' "$work/full.again") <(grep -v '^#' "$replay") \
    || { echo "FAIL: full.replay is not what the bot makes now: run scripts/regen-routes.sh"; exit 1; }
wait "$jittered" || { cat "$work/j1.log"; echo "FAIL: full with jitter 1"; exit 1; }
echo "full with presses jittered (seed 1): $(tail -1 "$work/j1.log" | sed 's/^qvroute: //')"
echo "the 100 % route passes"
