#!/usr/bin/env bash
# The data folder as a boundary, with the real binary: a link in a data file's place is replaced,
# never written through; pipes in the place of data files neither block the game nor keep the
# stop signals from stopping it; a pipe given to --play is refused at once.
set -euo pipefail
: "${QV_BIN:?}"
tmp=$(mktemp -d)
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill -KILL "$game_pid" 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# A link named "game.settings" to a file outside: the exit saves the settings as a file of its own.
data="$tmp/linked/Quorvant Data"
mkdir -p "$data"
printf 'precious' >"$tmp/outside.txt"
ln -s "$tmp/outside.txt" "$data/game.settings"
"$QV_BIN" --headless --frames 5 --data-dir "$tmp/linked" >"$tmp/linked.log" 2>&1 || fail "headless run with a linked settings file"
[ "$(cat "$tmp/outside.txt")" = precious ] || fail "the file outside the data folder was written"
[ -f "$data/game.settings" ] && [ ! -L "$data/game.settings" ] || fail "the link was not replaced by a settings file"

# Pipes in place of the settings, the marker and a slot file; the game runs, and SIGTERM stops it.
data="$tmp/piped/Quorvant Data"
mkdir -p "$data/saves"
mkfifo "$data/game.settings" "$data/sudden.stop" "$data/saves/quorvant_slot1.sav"
"$QV_BIN" --headless --frames 100000000 --data-dir "$tmp/piped" >"$tmp/piped.log" 2>&1 &
game_pid=$!
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(tail -n 3 "$tmp/piped.log")"
kill -TERM "$game_pid"
for _ in $(seq 20); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "SIGTERM did not stop the game within two seconds"
game_pid=""

set +e
timeout 10 "$QV_BIN" --headless --frames 5 --data-dir "$tmp/piped" --play "$data/saves/quorvant_slot1.sav" >"$tmp/play.log" 2>&1
rc=$?
set -e
[ "$rc" = 2 ] || fail "--play with a pipe exits $rc, not 2"
grep -q 'cannot read level file' "$tmp/play.log" || fail "--play with a pipe gives no reason"
echo "data folder boundary: ok"
