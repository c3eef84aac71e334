#pragma once
// The knight boss's laser: a beam from the gun that grows to the next wall and kills on touch.
#include "creatures/cBasicEnemy.h"

class cKnightBossLaser : public cBasicEnemy {
 public:
  cKnightBossLaser(scLevel* level, float x, float y, unsigned char color, bool facingRight);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

  int getLength() const { return length; }
  bool isFacingRight() const { return facingRight; }

 private:
  void fitBoxToLength();

  int length = 1;  // in 3-pixel units
  bool facingRight;
  bool increaseLength = true;  // kept in the record only
};
