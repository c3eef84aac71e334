/*
 * Runs a one-hit figure whose enemy tick is gated by the level's collection check, asked again on
 * each update. The constructor asks the same check once to pick the colour, so the colour does not
 * follow later pickups. Death rewrites two tiles of the level and leaves sparkles.
 */
#include "creatures/cMoonMan.h"

#include <cstdio>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

namespace {
constexpr unsigned char kReadyColor = 6, kWaitingColor = 12;
constexpr unsigned char kPortalColor = 15;
}  // namespace

cMoonMan::cMoonMan(scLevel* level, float px, float py, unsigned char) : cBasicEnemy(level) {
  x = px;
  y = py;
  type = "moonman";
  hitbox(24, 72, 0, 0);
  // Without a level there is nothing to ask, so the waiting colour is used.
  setColor(level && level->obtainedAllCollection() ? kReadyColor : kWaitingColor);
  setHP(1);
  setDamage(0);
  if (level) std::printf("FLORD: %i\n", static_cast<int>(level->getLevelData()->getCollectionCount()));
}

// Until every green item is held the moon man runs no tick, so shots fly through it.
void cMoonMan::update() {
  if (level->obtainedAllCollection()) basicEnemyTick();
}

void cMoonMan::render() { draw(sprMoonMan, x, y, color); }

void cMoonMan::onDie() {
  LevelData* world = level->getLevelData();
  const int tx = creatures::tileOf(x), ty = creatures::tileOf(y);
  world->changeTileAt(tx, ty, 0, 0);
  // The body is 72 pixels high, three tiles of 24, so ty + 2 is the row of its feet.
  world->changeTileAt(tx, ty + 2, TILE_PORTAL, kPortalColor);
  playEffect(sndPop);
  sparkleAt(x, y);
  sparkleAt(x, y + 24);
  sparkleAt(x, y + 48);
}

void cMoonMan::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cMoonMan");
}
