/*
 * Supplies the stats table and picture chooser that the shared cDragon code reaches through a
 * Kind; no behaviour is added here.
 */
#include "creatures/cEyegon.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"

namespace {
const ColorStats kEyegonStats[] = {{7, 36, 0}, {15, 18, 0}, {kAnyColor, 0, 0}};

Sprite* eyegonPicture(bool facingLeft, int index) {
  return creatures::pick(facingLeft ? sprEyegonLeft : sprEyegonRight, 16, index);
}

// The 3 must equal the number of rows in kEyegonStats, because the pointer does not carry a
// length.
const cDragon::Kind kEyegon = {"cEyegon", "eyegon", kEyegonStats, 3, eyegonPicture};
}  // namespace

std::vector<unsigned char> cEyegon::kindColors() { return ::kindColors(kEyegonStats, std::size(kEyegonStats)); }

cEyegon::cEyegon(scLevel* level, float px, float py, unsigned char c) : cDragon(level, px, py, c, kEyegon) {}
