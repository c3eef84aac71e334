/*
 * Runs a boss that walks, animates and fires on a countdown. The colour given at construction
 * picks a row of hit points and volley gaps, and update calls throwVolley whenever shootTimer has
 * run out. throwVolley reloads the timer from the hit points left and adds bullets to the level,
 * which then move by themselves.
 */
#include "creatures/cMummyBoss.h"

#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "creatures/cMummyBossBullet.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
struct MummyStats {
  int color;
  int hp;
  int shoot1;
  int shoot2;
  bool sideShots;  // two flat bullets left and right with every thrown one
};
const MummyStats kMummyStats[] = {{6, 540, 15, 7, false}, {kAnyColor, 4096, 2, 1, true}};

// Any colour but the first row's gets the second row, so the lookup cannot fail.
const MummyStats& mummyStatsFor(unsigned char color) {
  return color == kMummyStats[0].color ? kMummyStats[0] : kMummyStats[1];
}

constexpr float kThrowSpeed = -5;
constexpr float kSideSpeed = 5;
}  // namespace

cMummyBoss::cMummyBoss(scLevel* level, float px, float py, unsigned char c) : cBoss(level) {
  placeBossAs("mummyboss", px, py, c);
  hspeed = 8;
  hitbox(96, 96, 0, 0);
  const MummyStats& stats = mummyStatsFor(c);
  setHP(stats.hp);
  maxhp = stats.hp;
  shoot1 = stats.shoot1;
  shoot2 = stats.shoot2;
  setDamage(3);
  setDefaultHurtTime(10);
}

void cMummyBoss::throwVolley() {
  // With 540 hit points the quarter is 135: at 135 the gap is still 15 frames, at 134 it drops to
  // 7.
  shootTimer = hp < maxhp / 4 ? shoot2 : shoot1;
  playEffect(sndBlockBreak);
  // The sideways speed is a whole number from -5 to 4.
  level->add(new cMummyBossBullet(level, x + 16, y, static_cast<float>(std::rand() % 10 - 5), kThrowSpeed));
  if (mummyStatsFor(getColor()).sideShots) {
    level->add(new cMummyBossBullet(level, x + 16, y, -kSideSpeed, 0));
    level->add(new cMummyBossBullet(level, x + 16, y, kSideSpeed, 0));
  }
}

void cMummyBoss::update() {
  basicEnemyTick();
  knightWalkStep();
  frame = (frame + 1) % 8;
  if (shootTimer <= 0) throwVolley();
  // Counting down in the firing frame too makes the gap exact: a reload of 15 leaves 14 now and
  // reaches 0 fifteen updates later.
  --shootTimer;
}

void cMummyBoss::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(hspeed < 0 ? sprMummyBossLeft : sprMummyBossRight, 2, frame / 4), x, y, color);
}

void cMummyBoss::serialize(SerializedBuffer* buffer) {
  cBoss::serialize(buffer);
  buffer->addString("classID", "cMummyBoss");
  buffer->addInt("frame", frame);
  buffer->addInt("shootTimer", shootTimer);
  buffer->addInt("shoot1", shoot1);
  buffer->addInt("shoot2", shoot2);
  buffer->addInt("maxhp", maxhp);
}

void cMummyBoss::unserialize(SerializedBuffer* buffer) {
  cBoss::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  shootTimer = buffer->readInt("shootTimer", 0);
  shoot1 = buffer->readInt("shoot1", 0);
  shoot2 = buffer->readInt("shoot2", 0);
  maxhp = buffer->readInt("maxhp", 0);
}
