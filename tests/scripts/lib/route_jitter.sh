# Runs the route bot on ROUTE with its presses jittered by a frame (seed SEED) and fails unless
# it still finishes the route; prints the frames it took. Used by the story_route_jitter_*.sh
# tests, one seed each, so that CTest runs the long runs side by side.
route_jitter() {
    local route=$1 seed=$2 work name
    work="$(mktemp -d)"
    name=$(basename "$route" .route)
    "$QV_BUILD/tools/route/qvroute" "$route" "$work/$name.replay" --jitter "$seed" \
        --resources "$QV_BUILD/resources" --data-dir "$work/data" > /dev/null 2> "$work/$name.log" \
        || { cat "$work/$name.log"; rm -rf "$work"; echo "FAIL: $name with jitter $seed"; return 1; }
    echo "$name with presses jittered (seed $seed): $(tail -1 "$work/$name.log" | sed 's/^qvroute: //')"
    rm -rf "$work"
}
