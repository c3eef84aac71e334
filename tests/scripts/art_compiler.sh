#!/usr/bin/env bash
# The picture compiler: two runs give identical bytes, and broken sources stop the build with a
# message that names the file and line instead of writing a damaged sheet.
set -euo pipefail
tool="$QV_BUILD/tools/art/quorvant_art"
src="$QV_SRC/assets/art"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

"$tool" --src "$src" --out "$tmp/a" --contact "$tmp/a/contact.png"
"$tool" --src "$src" --out "$tmp/b" --contact "$tmp/b/contact.png"
for f in 8bitquor.png icons.png glimmerfax.png overlay.png contact.png; do
  cmp "$tmp/a/$f" "$tmp/b/$f" || { echo "FAIL: $f differs between two runs"; exit 1; }
done
# The build's own copy matches a fresh run.
for f in 8bitquor.png icons.png glimmerfax.png overlay.png; do
  cmp "$QV_BUILD/resources/$f" "$tmp/a/$f" || { echo "FAIL: build's $f is stale"; exit 1; }
done

# expect_failure NAME EXPECTED-MESSAGE: runs the tool on the broken copy in $tmp/bad.
expect_failure() {
  if "$tool" --src "$tmp/bad" --out "$tmp/bad-out" 2>"$tmp/err"; then
    echo "FAIL: $1 was accepted"; exit 1
  fi
  grep -q -- "$2" "$tmp/err" || { echo "FAIL: $1: unexpected message: $(cat "$tmp/err")"; exit 1; }
}
fresh_copy() { rm -rf "$tmp/bad" "$tmp/bad-out"; cp -r "$src" "$tmp/bad"; }

fresh_copy
printf '\n[stone]\n########\n' >>"$tmp/bad/sheet/99-extra.txt"
expect_failure "a picture defined twice" "stone defined twice"

fresh_copy
printf '\n[_probe]\n' >>"$tmp/bad/sheet/99-extra.txt"
expect_failure "a helper without a size" "_probe has no size"

fresh_copy
sed -i '0,/^\[player_0\]/{n;s/^..####../..####.Q/}' "$tmp/bad/sheet/20-hero.txt"
expect_failure "an unknown pixel character" "20-hero.txt:[0-9]*: unknown pixel character 'Q'"

fresh_copy
sed -i '0,/^\[player_0\]/{n;s/^..####../..####r./}' "$tmp/bad/sheet/20-hero.txt"
expect_failure "colour on the tinted sheet" "sheet art must be grey"

fresh_copy
sed -i '0,/^\[player_0\]/{n;s/^..####../..####./}' "$tmp/bad/sheet/20-hero.txt"
expect_failure "a row one pixel short" "row does not fit in player_0"

fresh_copy
sed -i 's/^\(\[player_1\]\)/[player_9]/' "$tmp/bad/sheet/20-hero.txt"
expect_failure "a picture with no block" "player_9 has no size and no block"

fresh_copy
sed -i 's/^\[player_1\]/[_player_1 8x8]/' "$tmp/bad/sheet/20-hero.txt"
expect_failure "a block with no picture" "sheet block player_1 has no picture"

fresh_copy
sed -i 's/^player_1                 3   0/player_1                31  31  2  2  #/' "$tmp/bad/sheet-map.txt"
expect_failure "a block outside the sheet" "player_1 lies outside the sheet"

fresh_copy
# One pixel of the first row of the green item's 3 x 3 blocks changed on its own.
sed -i '/^\[collectible scale 3\]/{n;s/^........./..#....../}' "$tmp/bad/sheet/40-items.txt"
expect_failure "a scale-3 picture with a stray pixel" "40-items.txt:[0-9]*: collectible is declared at scale 3 but pixel 2,0 breaks"

echo "art compiler: ok"
