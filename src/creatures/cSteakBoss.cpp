/*
 * Sets up a pickup in the form of a boss: update turns the player's touch into damage, and onDie
 * opens the doors and leaves sparkles.
 */
#include "creatures/cSteakBoss.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

cSteakBoss::cSteakBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("steakboss", px, py, c);
  hitbox(48, 48, 0, 0);
  setHP(1);
  setDamage(0);
  setDefaultHurtTime(5);
}

// No enemy tick: shots pass through the steak.
void cSteakBoss::update() {
  // Hurting it by all the hit points it has left makes one touch enough.
  if (collide("player", x, y)) hurt(getHP());
}

void cSteakBoss::render() { draw(sprSteak, x, y, isHurt() ? 15 : color); }

void cSteakBoss::onDie() {
  playEffect(sndPop);
  openAllDoorsWithCurrentViewID();
  sparkleGrid(2);
}

void cSteakBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cSteakBoss");
}
