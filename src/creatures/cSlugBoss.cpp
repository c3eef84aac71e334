/*
 * Runs a boss that adds slimes to the level from a fixed point on its body. update counts
 * barfTimer down, and at zero it reloads the timer through spitInterval and spits. render reads
 * the same timer to show the next slime in advance.
 */
#include "creatures/cSlugBoss.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cSlime.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr int kSlugHP = 20;
constexpr float kMouthDx = 57, kMouthDy = 57;
constexpr unsigned char kSpitColor = 5;
constexpr float kSpitSpeed = 2;
constexpr int kShowSlimeFrames = 10;  // the slime shows at the mouth before it comes out
}  // namespace

cSlugBoss::cSlugBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("slugboss", px, py, c);
  hitbox(96, 88, 0, 8);
  setHP(kSlugHP);
  setDamage(0);
  setDefaultHurtTime(5);
}

int cSlugBoss::spitInterval() const {
  if (hp < 5) return 3;
  // A record without its starting hit points counts as unhurt rather than dividing by zero.
  const float healthy = startHP > 0 ? static_cast<float>(hp) / startHP : 1.0f;
  // With 20 starting hit points: 20 left gives 60, 10 left gives 32 (32.5 cut off), 5 left gives
  // 18, and below 5 the fixed 3 above applies.
  return static_cast<int>(60 - 55 * (1 - healthy));
}

void cSlugBoss::update() {
  basicEnemyTick();
  if (barfTimer != 0) {
    --barfTimer;
    return;
  }
  // The reload happens without a decrement, so an interval of 60 puts 61 updates between two
  // slimes.
  barfTimer = spitInterval();
  playEffect(sndSlugBossShoot);
  level->add(new cSlime(level, x + kMouthDx, y + kMouthDy, kSpitColor, kSpitSpeed));
}

void cSlugBoss::render() {
  draw(sprSlugBoss, x, y, isHurt() ? 15 : color);
  // At the shortest interval, 3, the timer stays below ten and the slime shows all the time.
  if (barfTimer >= 0 && barfTimer < kShowSlimeFrames) draw(sprSlimeRight[0], x + kMouthDx, y + kMouthDy, kSpitColor);
}

void cSlugBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cSlugBoss");
  buffer->addInt("barfTimer", barfTimer);
  buffer->addInt("maxBarfTimer", maxBarfTimer);
}

void cSlugBoss::unserialize(SerializedBuffer* buffer) {
  cBoss::unserialize(buffer);
  barfTimer = buffer->readInt("barfTimer", 0);
  maxBarfTimer = buffer->readInt("maxBarfTimer", 0);
}
