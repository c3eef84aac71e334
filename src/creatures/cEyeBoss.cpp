/*
 * Runs a one-way sequence of phases, each left when a position or counter reaches its limit,
 * except the last. In an update move() comes first and arms the shot timer at the end of the slide
 * right; the check after it does the firing. Until then a new boss's timer, which starts below 0
 * and only falls, cannot meet the test for 0.
 */
#include "creatures/cEyeBoss.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cEyeBossBullet.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr float kSlide = 2;
constexpr float kRise = 8;
constexpr float kLeftReach = 96, kRightReach = 48;  // slide end points around the start
constexpr int kOpenFrames = 15;
constexpr int kFirstShotDelay = 45;
constexpr int kShotInterval = 5;
constexpr int kOpenEye = 16, kFiringEye = 20;
}  // namespace

cEyeBoss::cEyeBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("eyeboss", px, py, c);
  hitbox(96, 96, 0, 0);
  setHP(180);
  setDamage(3);
  setDefaultHurtTime(10);
}

void cEyeBoss::move() {
  switch (movementMode) {
    case Phase::ComingOut:
      y += kSlide;
      // The sideways test finds when the body has dropped far enough for its first step to the
      // left.
      if (!collideSolidTerrain(x - kSlide, y)) movementMode = Phase::SlidingLeft;
      break;
    case Phase::SlidingLeft:
      if (x > xstart - kLeftReach) x -= kSlide;
      else movementMode = Phase::Opening;
      break;
    case Phase::Opening:
      // frame stops at 16, which is also kOpenEye, so the eye stays open through the slide right.
      if (frame > kOpenFrames) movementMode = Phase::SlidingRight;
      else ++frame;
      break;
    case Phase::SlidingRight:
      if (x < xstart + kRightReach) {
        x += kSlide;
      } else {
        shootTimer = kFirstShotDelay;
        movementMode = Phase::Rising;
      }
      break;
    case Phase::Rising:
      y -= kRise;
      // Keeps y from ystart up to, but not including, ystart + 576; at 8 a step a lap takes 72
      // updates.
      if (y < ystart) y += kBandHeight;
      // Between shots the timer reads 4, 3, 2, 1, 0 here, so the firing picture shows in the
      // update before a shot and in the shot's own.
      frame = shootTimer > 1 ? kOpenEye : kFiringEye;
      break;
  }
}

void cEyeBoss::update() {
  basicEnemyTick();
  move();
  if (shootTimer == 0) {
    shootTimer = kShotInterval;
    playEffect(sndEyeBossShoot);
    level->add(new cEyeBossBullet(level, x + 36, y + 36, 15));
  }
  --shootTimer;
}

void cEyeBoss::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(sprEyeBoss, 6, frame / 4), x, y, color);
}

void cEyeBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cEyeBoss");
  buffer->addInt("frame", frame);
  buffer->addInt("shootTimer", shootTimer);
  buffer->addInt("movementMode", static_cast<int>(movementMode));
}

void cEyeBoss::unserialize(SerializedBuffer* buffer) {
  cBoss::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  shootTimer = buffer->readInt("shootTimer", 0);
  // A number outside the phases (a damaged record) leaves the boss standing still.
  movementMode = static_cast<Phase>(buffer->readInt("movementMode", 0));
}
