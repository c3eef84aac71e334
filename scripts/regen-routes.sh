#!/usr/bin/env bash
# Regenerates the replay of every route from its waypoints: the route bot plays each
# assets/world/routes/NAME.route (and each fixture route in tests/scripts/fixtures) through the
# real game and writes NAME.replay beside it. Run it after a change of the world or of the physics, then commit the replays.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD:-$root/build}"
cmake --build "$build" --target qvroute resources >/dev/null
status=0
for route in "$root"/assets/world/routes/*.route "$root"/tests/scripts/fixtures/*.route; do
    replay="${route%.route}.replay"
    if "$build/tools/route/qvroute" "$route" "$replay" --resources "$build/resources" > /dev/null 2> "$replay.log"; then
        echo "$(basename "$route"): $(tail -1 "$replay.log" | sed 's/^qvroute: //')"
        rm -f "$replay.log"
    else
        echo "$(basename "$route"): FAILED, see $replay.log"
        status=1
    fi
done
exit $status
