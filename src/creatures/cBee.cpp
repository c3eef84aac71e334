#include "creatures/cBee.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr float kBeeStep = 1.5f;
constexpr unsigned char kBeeColor = 14;
// The picture is drawn up and to the left of the small body.
constexpr float kDrawDx = -6, kDrawDy = -12;

// One axis of the chase: a step towards the target, none when already on it.
float chase(float from, float to) {
  if (from > to) return from - kBeeStep;
  if (from < to) return from + kBeeStep;
  return from;
}
}  // namespace

cBee::cBee(scLevel* level, float px, float py, unsigned char) : cBasicEnemy(level) {
  x = px;
  y = py;
  type = "bee";
  hitbox(9, 9, 0, 0);
  setColor(kBeeColor);
  setHP(1);
  setDamage(1);
}

void cBee::update() {
  if (color == kInertColor) return;
  basicEnemyTick();
  if (cEntity* hero = player()) {
    x = chase(x, hero->getX() + 12);
    y = chase(y, hero->getY() + 12);
  }
  frame = (frame + 1) % 16;
}

void cBee::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(sprBee, 4, frame / 4), x + kDrawDx, y + kDrawDy, color);
}

void cBee::onDie() {
  playEffect(sndPop);
  sparkleAt(x + kDrawDx, y + kDrawDy);
}

void cBee::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cBee");
  buffer->addInt("frame", frame);
}

void cBee::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
}
