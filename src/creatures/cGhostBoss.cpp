#include "creatures/cGhostBoss.h"

#include <cmath>
#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "creatures/cSlime.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "media/BufferedSound.h"
#include "media/Sprite.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr int kBody = 96, kEye = 24;
constexpr float kRestReach = 12;
constexpr float kLungeStep = 16;
constexpr float kOvershoot = 8;  // how far past the aimed distance the lunge goes
constexpr int kSlimeInterval = 30;
constexpr unsigned char kSlimeColor = 2, kEyeColor = 2;
constexpr int kMaxAttackPhase = 1 << 20;  // far above any real phase, far below overflow
}  // namespace

cGhostBoss::cGhostBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("ghostboss", px, py, c);
  hspeed = 4;
  hitbox(kBody, kBody, 0, 0);
  setHP(540);
  setDamage(3);
  setDefaultHurtTime(10);
  playerX = x + 48;
  playerY = y + 48;
}

void cGhostBoss::track(int half) {
  eyeReach = kRestReach;
  x += hspeed;
  if (cEntity* hero = player()) {
    eyeDirection = std::atan2(hero->getY() + 12 - (y + 48), hero->getX() + 12 - (x + 48));
    eyeX = std::cos(eyeDirection) * kRestReach;
    eyeY = std::sin(eyeDirection) * kRestReach;
    playerX = hero->getX();
    playerY = hero->getY();
    const float dx = eyeBoxX() - (playerX + 12), dy = eyeBoxY() - (playerY + 12);
    targetDist = std::sqrt(dx * dx + dy * dy);
  }
  --attackTimer;
  if (attackTimer == half && sndGhostBossShoot) {
    sndGhostBossShoot->setVolume(100);
    playEffect(sndGhostBossShoot);
  }
}

void cGhostBoss::lunge() {
  const float reached = std::sqrt(eyeX * eyeX + eyeY * eyeY);
  if (targetDist - reached > -kOvershoot) {
    eyeReach += kLungeStep;
    eyeX = std::cos(eyeDirection) * eyeReach;
    eyeY = std::sin(eyeDirection) * eyeReach;
    if (cEntity* hit = collide("player", eyeBoxX(), eyeBoxY()))
      if (auto* hero = dynamic_cast<cPlayer*>(hit)) hero->hurtMe(3);
  } else {
    attackTimer = attackTimerMax / 4;
  }
}

void cGhostBoss::retreat() {
  eyeX = std::cos(eyeDirection) * eyeReach;
  eyeY = std::sin(eyeDirection) * eyeReach;
  if (eyeReach > kRestReach) {
    eyeReach -= kLungeStep;
  } else {
    eyeReach = kRestReach;
    // A damaged record may hold a zero phase length; one frame is the shortest phase.
    const int phase = attackTimerMax > 0 ? attackTimerMax : 1;
    attackTimer = attackTimerMax + std::rand() % phase;
  }
}

void cGhostBoss::update() {
  // The body drifts into a wall before it turns.
  hitbox(kBody, kBody, 0, 0);
  if (collideSolidTerrain(x, y)) hspeed = -hspeed;
  hitbox(kEye, kEye, 0, 0);

  if (--slimeTimer <= 0) {
    slimeTimer = kSlimeInterval;
    level->add(new cSlime(level, x + 36, y + 36, kSlimeColor));
  }

  const int half = attackTimerMax / 2;
  if (attackTimer > half)
    track(half);
  else if (attackTimer == half)
    lunge();
  else
    retreat();

  if (collide("player", eyeBoxX(), eyeBoxY())) level->hurtPlayer(1);

  // Only the body counts for shots, and only while it can be seen.
  if (level->getSightMode())
    hitbox(kBody, kBody, 0, 0);
  else
    hitbox(0, 0, 0, 0);
  basicEnemyTick();
}

void cGhostBoss::render() {
  if (!inNormalSight()) draw(sprGhostBoss, x, y, color);
  if (!sprGhostBossEye) return;
  if (cEntity* hero = player()) sprGhostBossEye->setHFlip(x + 48 > hero->getX() + 12);
  draw(sprGhostBossEye, eyeBoxX(), eyeBoxY(), kEyeColor);
}

void cGhostBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cGhostBoss");
  buffer->addFloat("eyeX", eyeX);
  buffer->addFloat("eyeY", eyeY);
  buffer->addFloat("eyeReach", eyeReach);
  buffer->addInt("attackTimer", attackTimer);
  buffer->addInt("slimeTimer", slimeTimer);
  buffer->addFloat("playerX", playerX);
  buffer->addFloat("playerY", playerY);
  buffer->addFloat("eyeDirection", eyeDirection);
  buffer->addFloat("targetDist", targetDist);
  buffer->addInt("attackTimerMax", attackTimerMax);
}

void cGhostBoss::unserialize(SerializedBuffer* buffer) {
  cBoss::unserialize(buffer);
  eyeX = buffer->readFloat("eyeX", 0);
  eyeY = buffer->readFloat("eyeY", 0);
  // How far the eye is out on a lunge; records from before it was kept start at rest.
  eyeReach = buffer->readFloat("eyeReach", kRestReach);
  attackTimer = buffer->readInt("attackTimer", 0);
  slimeTimer = buffer->readInt("slimeTimer", 0);
  playerX = buffer->readFloat("playerX", 0);
  playerY = buffer->readFloat("playerY", 0);
  eyeDirection = buffer->readFloat("eyeDirection", 0);
  targetDist = buffer->readFloat("targetDist", 0);
  attackTimerMax = buffer->readInt("attackTimerMax", 20);
  // A damaged record could hold a phase so long that the next phase length overflows; no
  // real ghost ever has more than a few hundred frames.
  if (attackTimerMax > kMaxAttackPhase) attackTimerMax = kMaxAttackPhase;
}
