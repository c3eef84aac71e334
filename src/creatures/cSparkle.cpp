/*
 * Plays three pictures by adding a quarter to frame per update, then destroys itself.
 */
#include "creatures/cSparkle.h"

#include <cmath>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

cSparkle::cSparkle(scLevel* level, float px, float py, unsigned char c) : cEntity(level), color(c) {
  x = px;
  y = py;
}

void cSparkle::update() {
  frame += 0.25f;
  if (frame >= 3) destroy();
}

int cSparkle::pictureIndex() const {
  const int index = static_cast<int>(std::floor(frame));
  // The frame reaches 3 on the last update and a record may hold any number, so the index is held
  // to the three pictures.
  return index < 0 ? 0 : (index > 2 ? 2 : index);
}

void cSparkle::render() { creatures::drawSprite(level, sprSparkle[pictureIndex()], x, y, color); }

void cSparkle::serialize(SerializedBuffer* buffer) {
  cEntity::serialize(buffer);
  buffer->addString("classID", "cSparkle");
  // The fraction is dropped: 1.75 comes back as 1, which adds three updates to its life.
  buffer->addInt("frame", static_cast<int>(frame));
  buffer->addUnsignedChar("color", color);
}

void cSparkle::unserialize(SerializedBuffer* buffer) {
  cEntity::unserialize(buffer);
  frame = static_cast<float>(buffer->readInt("frame", 0));
  color = buffer->readUnsignedChar("color", 15);
}
