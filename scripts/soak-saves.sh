#!/usr/bin/env bash
# Soak trial of the saved games (not part of the test suite): runs the game headless through
# repeated SAVE+EXIT cycles into slot 1 and stops it at a random moment, ROUNDS times, by SIGKILL
# (often in the middle of a save) or by SIGTERM (the emergency save and the next start's resume).
# After every stop the slot file and the emergency save must each be absent or whole, and a
# marked run must resume into its level. Prints the number of damaged files; it must be 0.
#   scripts/soak-saves.sh [ROUNDS] [BINARY]
set -euo pipefail
rounds=${1:-50}
bin=${2:-build/quorvant}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
saves="$data/Quorvant Data/saves"

# The attract screens, then presses of the action key until the level runs; then cycles of a
# walk, SAVE+EXIT and back in through PLAY, the story world, slot 1 and PLAY.
{
  echo ".*185"
  for _ in $(seq 9); do echo "A*4"; echo ".*30"; done
  for _ in $(seq 40); do
    printf '%s\n' "R*20" ".*5" "P*4" ".*15" "R*4" ".*6" "R*4" ".*6" "A*4" ".*30"
    for _ in $(seq 4); do echo "A*4"; echo ".*30"; done
  done
} >"$work/cycles.replay"

# A file is whole when it is absent, or starts with the check value and is not cut short.
whole() {
  [ -e "$1" ] || return 0
  [ "$(od -An -tx1 -N4 "$1" | tr -d ' \n')" = deadbeef ] && [ "$(stat -c %s "$1")" -gt 40 ]
}

damaged=0
for round in $(seq "$rounds"); do
  # The forty cycles take about a second and a half headless, one save every 40 ms or so.
  "$bin" --headless --seed "$round" --data-dir "$data" --replay "$work/cycles.replay" \
      --frames 9900 >"$work/run.log" 2>&1 &
  pid=$!
  sleep "$(( RANDOM % 2 )).$(( RANDOM % 10 ))$(( RANDOM % 10 ))"
  if (( round % 2 )); then signal=KILL; else signal=TERM; fi
  kill -"$signal" "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  for f in "$saves/quorvant_slot1.sav" "$saves/sudden.stop"; do
    if ! whole "$f"; then
      echo "round $round (SIG$signal): damaged $(basename "$f")"
      damaged=$((damaged + 1))
    fi
  done
  # A marked run resumes straight into its level.
  if [ "$(od -An -tx1 -N4 "$data/Quorvant Data/sudden.stop" 2>/dev/null | tr -d ' \n')" = deadbeef ]; then
    "$bin" --headless --frames 3 --data-dir "$data" --trace "$work/resume.jsonl" >"$work/resume.log" 2>&1 || true
    if ! head -n 1 "$work/resume.jsonl" | grep -q '"screen": "level"'; then
      echo "round $round: the marked run did not resume into its level"
      damaged=$((damaged + 1))
    fi
  fi
done
echo "soak: $rounds rounds, $damaged damaged"
[ "$damaged" -eq 0 ]
