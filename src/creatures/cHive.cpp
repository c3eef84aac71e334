#include "creatures/cHive.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cBee.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
constexpr int kBeeInterval = 30;  // the timer restarts here and counts down to 0: 31 frames
}

cHive::cHive(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  x = px;
  y = py;
  hitbox(48, 48, 0, 0);
  setColor(c);
}

// The hive never runs the enemy tick: shots pass through it.
void cHive::update() {
  if (timer <= 0) {
    timer = kBeeInterval;
    level->add(new cBee(level, x + 24, y + 24, 14));
  } else {
    --timer;
  }
}

void cHive::render() { draw(sprHive, x, y, color); }

void cHive::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cHive");
  buffer->addInt("timer", timer);
}

void cHive::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  timer = buffer->readInt("timer", 0);
}
