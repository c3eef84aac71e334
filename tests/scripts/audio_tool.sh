#!/usr/bin/env bash
# The audio tool: two runs over every source give identical bytes (and the same bytes as the
# build's resources), the score check finds no bass or second-voice note against the lead, and broken sources
# fail with a message naming the fault and leave no file.
set -euo pipefail
tool="$QV_BUILD/tools/audio/qv_audio"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/a" "$work/b"

render() {  # render every source into folder $1
    for src in "$QV_SRC"/assets/sfx/*.sfx; do "$tool" sfx "$src" "$1/$(basename "$src" .sfx).wav"; done
    for src in "$QV_SRC"/assets/music/*.mml; do "$tool" music "$src" "$1/$(basename "$src" .mml).ogg"; done
}
render "$work/a"
render "$work/b"
count=0
for f in "$work"/a/*; do
    name=$(basename "$f")
    cmp "$f" "$work/b/$name" || { echo "FAIL: $name differs between two runs"; exit 1; }
    cmp "$f" "$QV_BUILD/resources/$name" || { echo "FAIL: $name differs from the build's copy"; exit 1; }
    count=$((count + 1))
done
[ "$count" -eq 44 ] || { echo "FAIL: expected 23 effects and 21 tracks, rendered $count"; exit 1; }

# No score has a bass or second-voice note a semitone from a held lead note.
"$tool" check "$QV_SRC"/assets/music/*.mml || { echo "FAIL: bass notes clash with the lead (listed above)"; exit 1; }
"$tool" check "$work/missing.mml" 2> /dev/null && { echo "FAIL: check accepted a missing score"; exit 1; }

# Each broken source: kind, text, a piece of the expected message.
expect_failure() {
    local kind=$1 text=$2 message=$3 ext=wav
    [ "$kind" = music ] && ext=ogg
    printf '%b' "$text" > "$work/bad.src"
    local out="$work/bad.$ext"
    if "$tool" "$kind" "$work/bad.src" "$out" 2> "$work/err"; then
        echo "FAIL: accepted: $text"; exit 1
    fi
    grep -q -- "$message" "$work/err" || { echo "FAIL: '$text' gave: $(cat "$work/err")"; exit 1; }
    [ ! -e "$out" ] || { echo "FAIL: '$text' left an output file"; exit 1; }
}
expect_failure sfx 'wave square\nloudness 3\n' 'line 2: unknown key'
expect_failure sfx 'freq 12abc\n' 'line 1: bad number for freq'
expect_failure sfx 'freq 1e400\n' 'bad number for freq'
expect_failure sfx 'duty 1.5\n' 'duty must be between'
expect_failure sfx 'wave organ\n' "unknown wave 'organ'"
expect_failure sfx 'jump 0.1\n' "'jump' takes 2 value(s)"
expect_failure sfx 'attack 0\nsustain 0\ndecay 0\n' 'no length'
expect_failure music '1: c4 d4 e4 f4\n3: c2\n' 'voice 3 lasts 8 sixteenths but the piece lasts 16'
expect_failure music '1: c4 d4 e4 | f4\n' 'bar line in the middle of a bar'
expect_failure music '1: [c d e\n' "'\[' without '\]'"
expect_failure music '1: c d ] e\n' "'\]' without '\['"
expect_failure music '1: $nothing\n' "unknown pattern"
expect_failure music '$a = c $a\n1: $a\n' 'nested too deeply'
expect_failure music '1: [[[[[[[[[c]2]2]2]2]2]2]2]2]2\n' 'nested too deeply'
expect_failure music '1: [[[[[[[[c1]64]64]64]64]64]64]64]64\n' 'too long'
expect_failure music 'tempo 30\n1: [c1]50\n' 'longer than 3 minutes'
expect_failure music '1: o9 c\n' 'octave out of range'
expect_failure music '1: c7\n' 'does not divide a whole note'
expect_failure music '4: b s z\n' "unknown drum 'z'"
expect_failure music '2: echo 3 6\n2: c4\n1: c4\n' 'either an echo or written out'
expect_failure music 'tempo 1000\n1: c\n' 'tempo must be between'
expect_failure music 'mode forever\n' "mode is 'loop' or 'once'"
expect_failure music '# nothing but a comment\n' 'no notes'
"$tool" music "$work/missing.mml" "$work/x.ogg" 2> "$work/err" && { echo "FAIL: a missing score was accepted"; exit 1; }
grep -q "cannot open" "$work/err"
echo "ok: $count files identical over two runs; broken sources rejected"
