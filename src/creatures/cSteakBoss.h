#pragma once
// The steak the cow leaves: the player eats it by touching it, which opens the room's doors.
#include "creatures/cBoss.h"

class cSteakBoss : public cBoss {
 public:
  cSteakBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;
};
