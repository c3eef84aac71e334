#!/usr/bin/env bash
# Plays the story world in a real window (under its own Xvfb when there is no display) along the
# committed story route (through the menus into slot 1 and on), with music on and then off, and
# prints the frame-time figures of each run: the busy time of the level's frames (update + drawing
# + display, the pacing sleep left out) as mean, p99 and worst, the level start (the update of the
# level's first frame, which starts the level), the time from the program's start to its first
# frame shown, and the peak resident memory.
#   scripts/measure-frames.sh [BUILD_DIR] [FRAMES]
# QV_KEEP_TIMES=DIR keeps the two --frame-times files (music-on.times, music-off.times) in DIR.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
frames="${2:-3000}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
routes="$here/assets/world/routes"
seed=$(awk '$1 == "seed" { print $2 }' "$routes/story.route")

run() {  # run NAME MUSIC(0|1)
    local data="$work/$1"
    mkdir -p "$data"
    # A first short run writes the settings; the music switch is then set in the file.
    "$build/quorvant" --headless --frames 1 --data-dir "$data" > /dev/null 2>&1
    python3 - "$data/Quorvant Data/game.settings" "$2" <<'PY'
import sys
path, on = sys.argv[1], int(sys.argv[2])
data = open(path, 'rb').read()
key = b'\x00\x00\x00\x0cmusicEnabled'
at = data.index(key) + len(key)
open(path, 'wb').write(data[:at] + on.to_bytes(4, 'big') + data[at + 4:])
PY
    "$build/quorvant" --seed "$seed" --data-dir "$data" --resources "$build/resources" \
        --replay "$routes/story.replay" --frames "$frames" \
        --frame-times "$work/$1.times" > "$work/$1.log" 2>&1
    [ -n "${QV_KEEP_TIMES:-}" ] && cp "$work/$1.times" "$QV_KEEP_TIMES/$1.times"
    python3 - "$work/$1.times" "$1" <<'PY'
import sys
rows, peak = [], 0
for line in open(sys.argv[1]):
    f = line.split()
    if line.startswith('# peak_rss_kb'):
        peak = int(f[2])
    elif not line.startswith('#'):
        rows.append((int(f[1]), int(f[2]), int(f[3]), int(f[4]), f[5]))
level = [r for r in rows if r[4] == 'level']
if not level:
    sys.exit(f"{sys.argv[1]}: no frame of the level")
busy = sorted(u + d + s for _, u, d, s, _ in level[1:])
mean = sum(busy) / len(busy)
p99 = busy[min(len(busy) - 1, int(len(busy) * 0.99))]
print(f"{sys.argv[2]:>9}: level frames busy mean {mean / 1000:.2f} ms, p99 {p99 / 1000:.2f} ms, "
      f"worst {busy[-1] / 1000:.1f} ms; level start {level[0][1] / 1000:.0f} ms; "
      f"start to first frame {rows[0][0] / 1000:.0f} ms; peak memory {peak / 1024:.0f} MB "
      f"({len(level)} of {len(rows)} frames in the level)")
PY
}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" "$frames"
fi
run music-on 1
run music-off 0
