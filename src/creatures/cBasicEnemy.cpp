/*
 * Keeps a creature's hit points, hurt flash and saved state. A subclass calls basicEnemyTick from
 * its update; a shot found there leads to hurt, which at 0 hit points runs onDie, updates the
 * statistic and destroys the creature.
 */
#include "creatures/cBasicEnemy.h"

#include "creatures/EntityFactory.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

cBasicEnemy::cBasicEnemy(scLevel* level) : cEntity(level) {
  hspeed = 0;
  vspeed = 0;
}

// startHP follows each call until hasSetHP is true; from then on only hp changes.
void cBasicEnemy::setHP(int n) {
  hp = n;
  if (!hasSetHP) startHP = n;
}

void cBasicEnemy::applyStats(const ColorStats& row) {
  setHP(row.hp);
  setDamage(row.damage);
}

void cBasicEnemy::placeAs(const char* kind, float px, float py, unsigned char c) {
  x = px;
  y = py;
  type = c == kInertColor ? "nothing" : kind;
  setColor(c);
}

// Timers run before the shot test. With flashTime 10, a hit sets the timer to 10 and the next
// ticks leave 8, 6, 4, 2 and 0, so the fifth tick restores the colour and can already take another
// hit.
void cBasicEnemy::basicEnemyTick() {
  // The hurt timer runs down twice per frame, around the stun counter.
  if (hurtTimer > 0 && --hurtTimer == 0) color = colorStart;
  if (stunTimer > 0) --stunTimer;
  if (hurtTimer > 0 && --hurtTimer == 0) color = colorStart;

  // At most one shot is used up per tick, a plain bullet before a super bullet.
  cEntity* shot = collide("bullet", x, y);
  if (!shot) shot = collide("superbullet", x, y);
  if (!shot) return;
  if (hurtTimer <= 0) {
    hurt(shot->getType() == "superbullet" ? 3 : 1);
    hurtTimer = flashTime;
    color = 15;
  }
  // A shot that meets a flashing creature is used up all the same.
  shot->destroy();
}

void cBasicEnemy::hurt(int n) {
  hp -= n;
  if (hp > 0) return;
  // onDie comes before destroy so that it can still use the creature's position, as cBee does for
  // its sparkle.
  onDie();
  if (killCountsForType(type) && level) level->increaseStatisticEnemiesKilled();
  destroy();
}

void cBasicEnemy::serialize(SerializedBuffer* buffer) {
  cEntity::serialize(buffer);
  buffer->addString("classID", "cBasicEnemy");
  buffer->addInt("damage", damage);
  buffer->addInt("hp", hp);
  buffer->addInt("startHP", startHP);
  buffer->addInt("hurtTimer", hurtTimer);
  buffer->addInt("hurtTime", hurtTime);
  buffer->addInt("stunTimer", stunTimer);
  buffer->addInt("flashTime", flashTime);
  buffer->addInt("hasSetHP", hasSetHP ? 1 : 0);
  buffer->addUnsignedChar("colorStart", colorStart);
  buffer->addUnsignedChar("color", color);
}

// Fields are set directly, not through setHP or setColor: setColor would overwrite both colours,
// losing the flash colour of a creature saved in mid-flash.
void cBasicEnemy::unserialize(SerializedBuffer* buffer) {
  cEntity::unserialize(buffer);
  damage = buffer->readInt("damage", 0);
  hp = buffer->readInt("hp", 0);
  startHP = buffer->readInt("startHP", 0);
  hurtTimer = buffer->readInt("hurtTimer", 0);
  hurtTime = buffer->readInt("hurtTime", 0);
  stunTimer = buffer->readInt("stunTimer", 0);
  flashTime = buffer->readInt("flashTime", 0);
  hasSetHP = buffer->readInt("hasSetHP", 0) > 0;
  colorStart = buffer->readUnsignedChar("colorStart", 15);
  color = buffer->readUnsignedChar("color", 15);
}
