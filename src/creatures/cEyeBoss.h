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

  // The phases in order; saved records keep the number.
  enum class Phase : int { ComingOut = 0, SlidingLeft = 1, Opening = 2, SlidingRight = 3, Rising = 4 };

  Phase getMovementMode() const { return movementMode; }
  int getShootTimer() const { return shootTimer; }

  static constexpr float kBandHeight = 576;

 private:
  void move();

  int shootTimer = -5;
  int frame = 0;
  Phase movementMode = Phase::ComingOut;
};
