#!/usr/bin/env bash
# Regenerates the story world's documentation from its sources: the labelled map
# docs/world-map.png, the area table and the route lengths in the README's story section, and one
# picture of every area in docs/areas/ (drawn by the game in a window on an Xvfb display of its
# own). Usage: scripts/world-docs.sh [WORLD_FOLDER [ROUTES_FOLDER]]
# (default assets/world and its routes/ folder)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QV_BUILD:-$root/build}"
world="$(cd "${1:-$root/assets/world}" && pwd)"
routes="${2:-$world/routes}"
rel() { realpath --relative-to="$root" "$1"; }
# The last commit that changed a folder: what the numbers were measured from.
changed() { git -C "$root" log -1 --format=%h -- "$1"; }
cmake --build "$build" --target qvworld qvworldmap quorvant_tests resources -j"${QV_JOBS:-4}" >/dev/null

dat="$build/world-docs.dat"
"$build/tools/world/qvworld" "$world" "$dat" >/dev/null
"$build/tools/worldmap/qvworldmap" map "$dat" "$root/docs/world-map.png"
"$build/tools/worldmap/qvworldmap" table "$dat" "$root/README.md" --from "\`$(rel "$world")\` as of commit $(changed "$world")"
shopt -s nullglob
replays=("$routes"/*.replay)
if ((${#replays[@]})); then
    "$build/tools/worldmap/qvworldmap" routes --into "$root/README.md" "${replays[@]}" \
        --from "the replays in \`$(rel "$routes")\` as of commit $(changed "$routes")"
else
    echo "world-docs: no replays in $routes; the route lengths stay as they were"
fi
QV_AREA_WORLD="$dat" QV_UPDATE_SCREENSHOTS=1 ALSOFT_DRIVERS=null \
    xvfb-run -a -s "-screen 0 1280x800x24" "$build/tests/quorvant_tests" \
    --gtest_filter='AreaScreenshots.*' >"$build/world-docs-shots.log" 2>&1 ||
    { echo "world-docs: the area pictures failed, see $build/world-docs-shots.log"; exit 1; }
echo "world-docs: docs/world-map.png, docs/areas/*.png and the README's area table are up to date"
