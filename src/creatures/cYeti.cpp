/*
 * Runs a large walking enemy with its own step in walk in place of the shared patrol. Each update
 * ticks, walks, falls and animates, in that order. walk looks ahead for room borders, walls and
 * liquid, and then either turns or moves.
 */
#include "creatures/cYeti.h"

#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

namespace {
// Colour 11 is an ordinary yeti here, not an inert one.
const ColorStats kYetiStats[] = {{2, 10, 5}, {8, 36, 5}, {11, 5, 3}, {kAnyColor, 0, 0}};
const float kYetiSpeeds[] = {-3, 3};
}  // namespace

std::vector<unsigned char> cYeti::kindColors() { return ::kindColors(kYetiStats, std::size(kYetiStats)); }

cYeti::cYeti(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  x = px;
  y = py;
  hspeed = kYetiSpeeds[std::rand() % 2];
  type = "yeti";
  hitbox(48, 48, 0, 0);
  setColor(c);
  applyStats(statsForColor(kYetiStats, c));
}

void cYeti::update() {
  basicEnemyTick();
  walk();
  fallingStep();
  frame = (frame + 1) % 8;
}

void cYeti::walk() {
  const float h = hspeed;
  // The border is tested at the leading edge: going right that is 3 + 48 = 51 pixels from x, going
  // left 3 pixels before x.
  const float ahead = h >= 0 ? h + mask.width + mask.xoffset : h;
  const bool viewBorderAhead = creatures::viewIdAt(level, x + ahead, y) != creatures::viewIdAt(level, x, y);
  // Liquid counts only while there is ground one pixel below, so a yeti in the air keeps its
  // direction above it.
  const bool liquidAhead = collideSolidTerrain(x, y + 1) &&
                           (collideTile(TILE_WATER, x + h, y + 1) || collideTile(TILE_MAGMA, x + h, y + 1) ||
                            collideTile(TILE_HIGGSJELLO, x + h, y + 1));
  // A turn uses up the update: the speed flips now and the first step back comes in the next one.
  if (viewBorderAhead || collideSolidTerrain(x + h, y) || liquidAhead)
    hspeed = -h;
  else
    x += h;
}

void cYeti::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(hspeed < 0 ? sprYetiLeft : sprYetiRight, 2, frame / 4), x, y, color);
}

void cYeti::onDie() {
  playEffect(sndPop);
  sparkleAt(x, y);
  sparkleAt(x + 24, y);
  sparkleAt(x + 24, y + 24);
  sparkleAt(x, y + 24);
}

void cYeti::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cYeti");
  buffer->addInt("frame", frame);
  buffer->addInt("fireTimer", fireTimer);
}

void cYeti::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  fireTimer = buffer->readInt("fireTimer", 0);
}
