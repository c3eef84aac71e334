/*
 * Turns a target point into a fixed direction once, then repeats the same step until terrain or
 * the world's edge ends it. Direction and speed are saved but the target is not, so a loaded
 * fireball continues on its old line.
 */
#include "creatures/cDragonFireball.h"

#include <cmath>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

cDragonFireball::cDragonFireball(scLevel* level, float px, float py, float targetX, float targetY, float s)
    : cBasicEnemy(level), speed(s) {
  x = px;
  y = py;
  // A target 30 right and 40 down gives (0.6, 0.8), or 2.4 and 3.2 pixels a step at speed 4. A
  // target equal to the start gives angle 0, so it flies right.
  const float angle = std::atan2(targetY - py, targetX - px);
  dx = std::cos(angle);
  dy = std::sin(angle);
  type = "dragonfireball";
  hitbox(6, 6, 9, 9);
  setColor(14);
  setDamage(1);
}

void cDragonFireball::update() {
  if (outsideWorldGrid() || collideSolidTerrain(x + dx * speed, y + dy * speed))
    destroy();
  else {
    x += dx * speed;
    y += dy * speed;
  }
  frame += dx < 0 ? -1 : 1;
  // The % operator keeps a negative sign, so 8 is added: -1 becomes 7, and 8 becomes 0.
  frame = ((frame % 8) + 8) % 8;
}

void cDragonFireball::render() { draw(creatures::pick(sprDragonFireball, 4, frame / 2), x, y, color); }

void cDragonFireball::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cDragonFireball");
  buffer->addInt("frame", frame);
  buffer->addFloat("dx", dx);
  buffer->addFloat("dy", dy);
  buffer->addFloat("speed", speed);
}

void cDragonFireball::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  dx = buffer->readFloat("dx", 0);
  dy = buffer->readFloat("dy", 0);
  speed = buffer->readFloat("speed", 0);
}
