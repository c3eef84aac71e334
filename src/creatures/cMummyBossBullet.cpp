/*
 * Moves a thrown bullet by adding gravity to its speed, testing the place it is about to enter,
 * and only then stepping. Contact with terrain either flips the vertical speed or, once the
 * bounces are used up, ends the bullet with a sparkle.
 */
#include "creatures/cMummyBossBullet.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr float kGravity = 0.5f;
constexpr int kBounces = 2;
constexpr unsigned char kBulletColor = 14;
}  // namespace

cMummyBossBullet::cMummyBossBullet(scLevel* level, float px, float py, float hs, float vs) : cBasicEnemy(level) {
  x = px;
  y = py;
  hspeed = hs;
  vspeed = vs;
  type = "mummybossbullet";
  hitbox(9, 9, 3, 3);
  setColor(kBulletColor);
  setDamage(3);
}

// Shots pass through it: it never runs the enemy tick.
void cMummyBossBullet::update() {
  // A bullet thrown at -5 moves by -4.5 first and reaches speed 0 on its tenth update, 22.5 pixels
  // up if it meets nothing.
  vspeed += kGravity;
  if (collideSolidTerrain(x + hspeed, y + vspeed)) {
    if (bounce >= kBounces) {
      destroy();
      creatures::addSparkle(level, x, y, kBulletColor);
    } else {
      // It bounces vertically even off a wall.
      ++bounce;
      // The step below already uses the flipped speed, so the bullet leaves the surface in this
      // same update.
      vspeed = -vspeed;
    }
  }
  x += hspeed;
  y += vspeed;
  if (outsideWorldGrid()) destroy();
  frame = (frame + 1) % 6;
}

void cMummyBossBullet::render() { draw(creatures::pick(sprSuperBullet, 3, frame / 2), x, y, color); }

void cMummyBossBullet::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cMummyBossBullet");
  buffer->addInt("frame", frame);
  buffer->addInt("bounce", bounce);
}

void cMummyBossBullet::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  bounce = buffer->readInt("bounce", 0);
}
