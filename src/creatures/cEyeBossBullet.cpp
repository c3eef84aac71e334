#include "creatures/cEyeBossBullet.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

cEyeBossBullet::cEyeBossBullet(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  placeAs("eyebossbullet", px, py, c);
  hspeed = -16;
  hitbox(18, 9, 3, 6);
  setHP(0);
  setDamage(3);
  setDefaultHurtTime(10);
}

void cEyeBossBullet::update() {
  if (color == kInertColor) return;
  // The timers run, but with no box no shot can touch it.
  hitbox(0, 0, 3, 6);
  basicEnemyTick();
  hitbox(18, 9, 3, 6);
  x += hspeed;
  // Fired from below a floor at the world's edge, nothing would ever stop it.
  if (outsideWorldGrid() || collideSolidTerrain(x + hspeed, y)) destroy();
}

void cEyeBossBullet::render() {
  if (inNormalSight()) draw(sprEyeBossBullet, x, y, color);
}

void cEyeBossBullet::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cEyeBossBullet");
}
