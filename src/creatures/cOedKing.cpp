/*
 * Places, draws and stores a figure of 132 by 144 pixels; given a level, its constructor also
 * prints the red collection count and whether the red set is complete.
 */
#include "creatures/cOedKing.h"

#include <cstdio>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"

cOedKing::cOedKing(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  x = px;
  y = py;
  type = "oedking";
  hitbox(132, 144, 0, 0);
  setColor(c);
  // Both printed values come from the level, so without one nothing is printed.
  if (level) {
    std::printf("%i\n", static_cast<int>(level->getLevelData()->getCollectionRedCount()));
    std::printf("%i\n", level->obtainedAllCollectionRed() ? 1 : 0);
  }
}

void cOedKing::render() { draw(sprOedKing, x, y, color); }

void cOedKing::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cOedKing");
}
