#pragma once
// The eye boss's bolt: flies left at 16 and pushes the player; shots pass through it.
#include "creatures/cBasicEnemy.h"

class cEyeBossBullet : public cBasicEnemy {
 public:
  cEyeBossBullet(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
};
