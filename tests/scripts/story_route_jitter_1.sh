#!/usr/bin/env bash
# The route bot still finishes the story route to the ending, and the small fixture routes, with
# every press started up to a frame early or late (seed 1): the route asks for no frame-exact
# input.
set -euo pipefail
source "$(dirname "$0")/lib/route_jitter.sh"
route_jitter "$QV_SRC/assets/world/routes/story.route" 1
for route in "$QV_SRC"/tests/scripts/fixtures/*.route; do route_jitter "$route" 1; done
