#!/usr/bin/env bash
# Plays a small fixture world headless from a committed input script and follows the trace:
# walking, a jump powerup, a save point, a switch and door, swimming, the shot powerup, an orb,
# death in magma and the respawn at the save point with the saved state, a jump over a pit, the
# fire, x-ray and run powerups, a portal, the x-ray sight, running, and leaving through the pause
# menu to the main menu.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

"$QV_BUILD/tools/world/qvworld" "$here/fixtures/gameplay.world" "$work/fixture.dat" > /dev/null
"$QV_BIN" --headless --seed 7 --data-dir "$work/data" --play "$work/fixture.dat" \
    --replay "$here/fixtures/gameplay.replay" --trace "$work/trace.jsonl" --frames 1120 > "$work/out.txt"
trace="$work/trace.jsonl"
[ "$(wc -l < "$trace")" -eq 1120 ] || { echo "expected 1120 trace lines"; exit 1; }

# Each milestone must appear in a later frame than the one before.
last=0
milestone() {
    local what=$1 pattern=$2 line
    line=$(tail -n +"$((last + 1))" "$trace" | grep -n -m1 -E "$pattern" | cut -d: -f1 || true)
    if [ -z "$line" ]; then
        echo "FAIL: $what (no frame after $last matches $pattern)"
        exit 1
    fi
    last=$((last + line))
    echo "frame $((last - 1)): $what"
}
player_at() { echo "\"player\": \\{\"x\": $1, \"y\": $2, "; }

milestone "starts at the world's start" "$(player_at 24 144)\"hspeed\": 0, \"yspeed\": 0\\}, \"hp\": 5, \"maxhp\": 5, \"powerups\": 0,"
milestone "takes the jump powerup" '"powerups": 1,'
milestone "stands on the save point" "$(player_at 195 144)"
milestone "the switch opens the door to the pool" '"view": 2,'
milestone "takes the shot powerup in the water" '"powerups": 3,'
milestone "the orb adds three hit points" '"hp": 8, "maxhp": 8,'
milestone "swims up at -2 against 0.2" '"yspeed": -1.8\}'
milestone "dies in the magma pit" '"player": null.*"class": "cSparkle"'
milestone "respawns at the save point with the saved state" \
    "$(player_at 192 144)\"hspeed\": 0, \"yspeed\": 0\\}, \"hp\": 5, \"maxhp\": 5, \"powerups\": 1, .*\"view\": 1,"
milestone "jumps the pit into the lava room" '"hp": 8, "maxhp": 8, "powerups": 3, .*"view": 13,'
milestone "takes the fire powerup" '"powerups": 7,'
milestone "its dialog holds the world" '"dialog": true'
milestone "walks through the magma" "$(player_at 939 144)"
milestone "takes the x-ray and run powerups" '"powerups": 31,'
milestone "the portal leads home" "$(player_at 72 144).*\"view\": 1,"
milestone "holding the action key turns the x-ray sight on" '"sight": true'

# Running: six pixels a frame after the double tap.
steps=$(tail -n +"$last" "$trace" | sed -E 's/.*"player": \{"x": ([-0-9.]+),.*/\1/' |
    awk 'NR > 1 && $1 - prev == 6 { n++ } { prev = $1 } END { print n + 0 }')
[ "$steps" -ge 20 ] || { echo "FAIL: running (only $steps steps of 6)"; exit 1; }
echo "runs six pixels a frame"

milestone "SAVE+EXIT in the pause menu leads to the main menu" '"screen": "menu"'
