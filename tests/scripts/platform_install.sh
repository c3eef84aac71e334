#!/usr/bin/env bash
# The installed game: cmake --install into a temporary prefix, moved to another folder (the
# program finds its data beside its binary, not where it was configured or built), run headless
# for a few frames; the desktop entry, the metadata and the manual page checked by their tools.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$QV_BUILD" --prefix "$tmp/first" >"$tmp/install.log" || fail "cmake --install: $(tail -5 "$tmp/install.log")"
mv "$tmp/first" "$tmp/moved"
p="$tmp/moved"
for f in bin/quorvant share/quorvant/quorvant.dat share/quorvant/8bitquor.png \
         share/quorvant/DejaVuSans.ttf share/quorvant/DejaVuSans-LICENSE.txt \
         share/applications/org.example.quorvant.desktop share/metainfo/org.example.quorvant.metainfo.xml \
         share/man/man6/quorvant.6 share/doc/quorvant/LICENSE share/doc/quorvant/NEWS; do
    [ -s "$p/$f" ] || fail "not installed: $f"
done
for size in 16 32 48 64 128 256; do
    icon="$p/share/icons/hicolor/${size}x${size}/apps/quorvant.png"
    [ -s "$icon" ] || fail "no ${size}px icon"
    # PNG width and height, big-endian at bytes 16 and 20.
    dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done

# The installed program, with the build tree out of reach: no resource folder named, and the
# build's own resources are only ever used by a binary inside the build tree.
out="$tmp/run.out"
env -u QUORVANT_RESOURCES "$p/bin/quorvant" --headless --frames 40 --data-dir "$tmp/data" \
    --trace "$tmp/trace" >"$out" 2>&1 || fail "the installed game failed: $(tail -5 "$out")"
[ "$(wc -l <"$tmp/trace")" = 40 ] || fail "the installed game ran $(wc -l <"$tmp/trace") frames"
! grep -q "Error loading file\|Could not find\|Failed to load" "$out" || fail "missing files: $(grep -m3 "Error\|Could not\|Failed" "$out")"
"$p/bin/quorvant" --version | grep -qx "Quorvant $(awk '/^project\(quorvant VERSION/ { print $3 }' "$QV_SRC/CMakeLists.txt")" \
    || fail "--version differs from the CMake version"

# Version and date agree between the metadata and NEWS.
meta="$p/share/metainfo/org.example.quorvant.metainfo.xml"
version=$("$p/bin/quorvant" --version | awk '{ print $2 }')
grep -q "<release version=\"$version\"" "$meta" || fail "the metadata's release is not $version"
head -1 "$QV_SRC/NEWS" | grep -q "^Quorvant $version " || fail "NEWS does not start with $version"

if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$p/share/applications/org.example.quorvant.desktop" || fail "desktop entry"
else
    echo "desktop-file-validate not installed: desktop entry not validated"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$meta" || fail "metainfo"
else
    echo "appstreamcli not installed: metainfo not validated"
fi
if command -v groff >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z "$p/share/man/man6/quorvant.6" 2>&1)
    [ -z "$warnings" ] || fail "manual page: $warnings"
fi
# Every option of --help is in the manual page and in the README's table.
for option in $("$p/bin/quorvant" --help | grep -oE -- '--[a-z-]+' | sort -u); do
    grep -qF -- "$(sed 's/-/\\-/g' <<<"$option")" "$p/share/man/man6/quorvant.6" || fail "the manual page lacks $option"
    grep -qE -- "^\|.*\`$option[\` ]" "$QV_SRC/README.md" || fail "the README's options table lacks $option"
done
echo PASS
