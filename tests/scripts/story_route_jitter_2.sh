#!/usr/bin/env bash
# The route bot still finishes the story route to the ending with every press started up to a
# frame early or late (seed 2; seed 1 is story_route_jitter_1.sh, run beside this one).
set -euo pipefail
source "$(dirname "$0")/lib/route_jitter.sh"
route_jitter "$QV_SRC/assets/world/routes/story.route" 2
