#pragma once
// The cow: a boss that stands still, dies from one shot and leaves a steak behind; eating the
// steak opens the room.
#include "creatures/cBoss.h"

class cCowBoss : public cBoss {
 public:
  cCowBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void update() override { basicEnemyTick(); }
  void render() override;
  void onDie() override;
};
