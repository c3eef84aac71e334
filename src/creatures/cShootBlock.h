#pragma once
// An invisible entity on a shoot-block tile: every shot that hits it moves the tile one look on.
#include "gameplay/cEntity.h"

class cShootBlock : public cEntity {
 public:
  cShootBlock(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override {}

  int getStrength() const { return strength; }

 private:
  int strength = 0;
  unsigned char color;
};
