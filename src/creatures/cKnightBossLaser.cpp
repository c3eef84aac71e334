#include "creatures/cKnightBossLaser.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "media/Sprite.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr int kGrowth = 80;  // units per frame until the beam first touches a wall
// A beam never needs to be longer than the world is wide (1024 tiles of 24 pixels).
constexpr int kMaxLength = 1024 * 24 / 3;
}  // namespace

cKnightBossLaser::cKnightBossLaser(scLevel* level, float px, float py, unsigned char c, bool right)
    : cBasicEnemy(level), facingRight(right) {
  x = px;
  y = py;
  type = "knightbosslaser";
  setColor(c);
  fitBoxToLength();
}

void cKnightBossLaser::fitBoxToLength() {
  hitbox(3 * length, 24, facingRight ? 0 : -3 * length, 0);
}

// Shots pass through the beam: it never runs the enemy tick.
void cKnightBossLaser::update() {
  if (length >= kMaxLength) return;
  length += kGrowth;
  fitBoxToLength();
  if (!collideSolidTerrain(x, y)) return;
  length -= kGrowth;
  fitBoxToLength();
  if (collideSolidTerrain(x, y)) return;  // already at the wall
  do {
    ++length;
    fitBoxToLength();
  } while (!collideSolidTerrain(x, y) && length < kMaxLength);
}

void cKnightBossLaser::render() {
  if (!sprKnightBossLaser || sprKnightBossLaser->getWidth() <= 0) return;
  // Stretched to exactly the deadly box, 3 pixels per unit, mirrored to the left when facing left.
  const float stretch = 3.0f * length / sprKnightBossLaser->getWidth();
  sprKnightBossLaser->setScale(facingRight ? stretch : -stretch, 1);
  draw(sprKnightBossLaser, x, y, color);
}

void cKnightBossLaser::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cKnightBossLaser");
  buffer->addInt("length", length);
  buffer->addInt("facingRight", facingRight ? 1 : 0);
  buffer->addInt("increaseLength", increaseLength ? 1 : 0);
}

void cKnightBossLaser::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  length = buffer->readInt("length", 0);
  facingRight = buffer->readInt("facingRight", 0) > 0;
  increaseLength = buffer->readInt("increaseLength", 0) > 0;
}
