#pragma once
// The eye boss: comes out of the ceiling, slides left, opens its eye, slides right, then rises
// without end through a band three view cells high, firing bolts every 5 frames.
#include "creatures/cBoss.h"

class cEyeBoss : public cBoss {
 public:
  cEyeBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override { bossDeath(); }

  int getMovementMode() const { return movementMode; }
  int getShootTimer() const { return shootTimer; }

  static constexpr float kBandHeight = 576;

 private:
  void move();

  int shootTimer = -5;
  int frame = 0;
  int movementMode = 0;  // 0 coming out, 1 sliding left, 2 opening, 3 sliding right, 4 rising
};
