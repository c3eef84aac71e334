/*
 * Repeats a 240-update cycle held by one timer: walk, fire a laser, stand, then remove the laser
 * and walk again. Lasers are separate entities found by their type and not by a kept pointer, so
 * the removal takes every laser in the level's list. Death runs the same removal before the common
 * boss ending.
 */
#include "creatures/cKnightBoss.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cKnightBossLaser.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr int kCycle = 240;
// From 239 down to 46 the knight walks for 194 updates, and from 45 to 0 it stands for 46.
constexpr int kFireAt = 45;  // walking while the timer is above this, standing from here to 0
constexpr int kFiringStance = 9;
constexpr float kGunY = 63, kGunLeftX = 15, kGunRightX = 81;
}  // namespace

cKnightBoss::cKnightBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("knightboss", px, py, c);
  hspeed = 8;
  hitbox(96, 96, 0, 0);
  setHP(192);
  setDamage(3);
  setDefaultHurtTime(10);
}

void cKnightBoss::update() {
  basicEnemyTick();
  if (shootTimer > kFireAt) {
    knightWalkStep();
    frame = (frame + 1) % 8;
  } else {
    if (shootTimer == kFireAt) {
      playEffect(sndKnightBossShoot);
      const bool right = hspeed > 0;
      level->add(new cKnightBossLaser(level, x + (hspeed < 0 ? kGunLeftX : kGunRightX), y + kGunY, 15, right));
    }
    // Halved in render, 9 picks the fifth picture, while walking uses only the first four.
    frame = kFiringStance;
    // The <= also restarts the cycle from a loaded timer below 0.
    if (shootTimer <= 0) {
      removeLasers();
      shootTimer = kCycle;
    }
  }
  --shootTimer;
}

void cKnightBoss::removeLasers() {
  if (!level) return;
  for (cEntity* entity : *level->getEntities())
    if (entity->getType() == "knightbosslaser") entity->destroy();
}

void cKnightBoss::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(hspeed < 0 ? sprKnightBossLeft : sprKnightBossRight, 5, frame / 2), x, y, color);
}

void cKnightBoss::onDie() {
  // Death can come between the shot at 45 and the removal at 0, with a laser still out.
  removeLasers();
  bossDeath();
}

void cKnightBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cKnightBoss");
  buffer->addInt("frame", frame);
  buffer->addInt("shootTimer", shootTimer);
}

void cKnightBoss::unserialize(SerializedBuffer* buffer) {
  cBoss::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  shootTimer = buffer->readInt("shootTimer", 0);
}
