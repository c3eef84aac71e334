#!/usr/bin/env bash
# Every resource file that the game's code names (pictures, sounds, tracks, fonts, the story world)
# must have been generated into the build's resource folder.
set -euo pipefail
res="$QV_BUILD/resources"
names=$(grep -rhoE '"(sfx_[a-z0-9_]+\.wav|bgm_[a-z0-9_]+|[A-Za-z0-9_]+\.(png|ttf|dat))"' "$QV_SRC/src" \
  | tr -d '"' | sort -u)
missing=0
count=0
for name in $names; do
  case "$name" in
    bgm_*) file="$name.ogg"; [[ "$name" == *.ogg ]] && file="$name" ;;
    *) file="$name" ;;
  esac
  count=$((count + 1))
  if [ ! -s "$res/$file" ]; then
    echo "missing resource: $file"
    missing=$((missing + 1))
  fi
done
echo "$count resource names checked, $missing missing"
[ "$count" -gt 0 ] && [ "$missing" -eq 0 ]
