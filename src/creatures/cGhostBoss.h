#pragma once
// The ghost boss: an invisible body that drifts from wall to wall dropping slimes, and a floating
// eye that tracks the player, lunges at where the player was and pulls back. The body can be seen
// and shot only in x-ray sight.
#include "creatures/cBoss.h"

class cGhostBoss : public cBoss {
 public:
  cGhostBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override { bossDeath(); }

  float getEyeX() const { return eyeX; }
  float getEyeY() const { return eyeY; }
  float getEyeReach() const { return eyeReach; }
  int getAttackTimer() const { return attackTimer; }
  float getTargetDist() const { return targetDist; }

 private:
  void track(int half);
  void lunge();
  void retreat();
  // World position of the eye's box.
  float eyeBoxX() const { return x + 36 + eyeX; }
  float eyeBoxY() const { return y + 36 + eyeY; }

  float eyeX = 0, eyeY = 0;  // the eye's offset from its rest point (x + 36, y + 36)
  float eyeReach = 12;
  int attackTimer = 120;
  int slimeTimer = 30;
  int attackTimerMax = 20;
  float playerX, playerY;  // where the player was when the eye last aimed
  float eyeDirection = 0;
  float targetDist = 0;
};
