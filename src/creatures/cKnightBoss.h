#pragma once
// The knight boss: paces its room for 194 frames (195 the first time), then stands 46 frames with
// a laser out that reaches to the next wall.
#include "creatures/cBoss.h"

class cKnightBoss : public cBoss {
 public:
  cKnightBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

  int getShootTimer() const { return shootTimer; }

 private:
  void removeLasers();

  int shootTimer = 240;
  int frame = 0;
};
