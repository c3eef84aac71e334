/*
 * A motionless boss with one hit point and no damage, whose death puts a cSteakBoss in its place.
 */
#include "creatures/cCowBoss.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cSteakBoss.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"

cCowBoss::cCowBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("cowboss", px, py, c);
  hitbox(96, 96, 0, 0);
  setHP(1);
  setDamage(0);
  setDefaultHurtTime(5);
}

void cCowBoss::render() { draw(sprCowBoss, x, y, isHurt() ? 15 : color); }

// The cow's doors stay shut: only the steak opens them.
void cCowBoss::onDie() {
  // bossDeath would open the doors as well, so the spawning tile is cleared here by itself and the
  // sparkles are added separately.
  level->getLevelData()->changeTileAt(creatures::tileOf(xstart), creatures::tileOf(ystart), 0, 0);
  sparkleGrid(4);
  level->add(new cSteakBoss(level, x + 24, y + 24, 2));
  playEffect(sndPop);
}

void cCowBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cCowBoss");
}
