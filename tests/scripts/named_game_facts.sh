#!/usr/bin/env bash
# The item tile ids (orb 30, green 102, red 110) and the powerup bits have one home each: the
# tile catalogue with the tile-traits table, and the Powerup enum. Everywhere else in the game and
# its tools they are written by name, so that no copy can drift from the table.
set -euo pipefail
cd "$QV_SRC"
code=$(find src tools -name '*.cpp' -o -name '*.h' | grep -v -e '^tools/art/' -e '^tools/audio/' | sort)
homes='^(src/world/TileManager\.(h|cpp)|src/world/TileTraits\.h|src/world/Powerups\.h):'

items='\b(30|102|110)\b'
item_uses=(
  "(==|!=)\s*$items"                      # compared with a tile id
  "$items\s*(==|!=)"
  "case\s+$items\s*:"                     # a case of a switch on a tile id
  "\{\s*$items(\s*,\s*[0-9]+){4}\s*\}"      # a row of a sheet table: id, column, row, width, height
  "\b(tile|get|set|genTile|collideTile|collideTileInto|changeTileAt|keepCount|tileTraits)\s*\([^()]*$items\s*[,)]"
)
bits='\b(1|2|4|8|16)\b'
powerup_uses=(
  "\b(hasPowerup|obtainPowerup)\s*\(\s*[0-9]"   # the level's powerup services
  "\bpower[A-Za-z_]*\s*(&|\||\^)=?\s*$bits"       # a powerup byte masked with a bare bit
  "$bits\s*(&|\|)\s*\bpower"
  "\bpower[A-Za-z_]*\s*=\s*$bits\s*;"
  "lastPowerup\s*(==|!=)\s*[0-9]"
  "\b(?:k|POWERUP_)?(?i:jump|shot|fire|x_?ray|run)\s*=\s*$bits\s*[,;]"  # a private copy of the bits
)

found=0
check() {
  local what=$1 pattern=$2 hits
  hits=$(grep -nHP "$pattern" $code | grep -vP "$homes" || true)
  if [ -n "$hits" ]; then
    echo "$what written as a bare number:"
    echo "$hits"
    found=1
  fi
}
for p in "${item_uses[@]}"; do check "item tile id" "$p"; done
for p in "${powerup_uses[@]}"; do check "powerup bit" "$p"; done
# A switch on what was taken last names its cases.
hits=$(grep -nHP -A16 'switch\s*\(\s*lastPowerup' $code | grep -P '^[^:]+-\d+-\s*case\s+[0-9]' || true)
if [ -n "$hits" ]; then
  echo "powerup bit written as a bare number:"
  echo "$hits"
  found=1
fi

# The check must see the code it guards: the constants are used under their names.
grep -q 'ORB_TILE' src/world/LevelData.cpp
grep -q 'POWERUP_FIRE' src/gameplay/cPlayer.cpp
[ "$found" -eq 0 ] && echo "item tile ids and powerup bits are written by name"
