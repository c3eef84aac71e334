/*
 * Sets up and runs a small walking enemy. Both constructors go through setUp and differ in the
 * stats table and in where the speed comes from. Each update then runs the shared tick, the patrol
 * and the fall, unless the colour is the inert one.
 */
#include "creatures/cSlime.h"

#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
const ColorStats kSlimeStats[] = {{2, 3, 2}, {6, 1, 1}, {9, 1, 1}, {kAnyColor, 0, 0}};
// Same rows as above plus one for colour 15, which in the other table falls through to the last
// row with 0 hit points.
const ColorStats kThrownSlimeStats[] = {{2, 3, 2}, {6, 1, 1}, {9, 1, 1}, {15, 2, 1}, {kAnyColor, 0, 0}};
const float kSlimeSpeeds[] = {-2, 2};
}  // namespace

// The leading :: reaches the free function; without it the name would find this member, which
// takes no arguments.
std::vector<unsigned char> cSlime::kindColors() { return ::kindColors(kSlimeStats, std::size(kSlimeStats)); }

cSlime::cSlime(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  setUp(px, py, c, statsForColor(kSlimeStats, c));
  hspeed = kSlimeSpeeds[std::rand() % 2];
}

cSlime::cSlime(scLevel* level, float px, float py, unsigned char c, float speed) : cBasicEnemy(level) {
  setUp(px, py, c, statsForColor(kThrownSlimeStats, c));
  hspeed = speed;
}

void cSlime::setUp(float px, float py, unsigned char c, const ColorStats& stats) {
  placeAs("slime", px, py, c);
  hitbox(24, 24, 0, 0);
  applyStats(stats);
  if (c == kInertColor) setDamage(0);
}

void cSlime::update() {
  if (color == kInertColor) return;
  basicEnemyTick();
  patrolStep();
  fallingStep();
  frame = (frame + 1) % 8;
}

void cSlime::render() {
  if (!inNormalSight()) return;
  // Frames 0 to 3 show the first picture and 4 to 7 the second.
  draw(creatures::pick(hspeed < 0 ? sprSlimeLeft : sprSlimeRight, 2, frame / 4), x, y, color);
}

void cSlime::onDie() {
  playEffect(sndPop);
  sparkleAt(x, y);
}

void cSlime::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cSlime");
  buffer->addInt("frame", frame);
}

void cSlime::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
}
