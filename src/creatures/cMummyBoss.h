#pragma once
// The mummy boss: paces its room and throws bouncing bullets, faster once it is badly hurt.
#include "creatures/cBoss.h"

class cMummyBoss : public cBoss {
 public:
  cMummyBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override { bossDeath(); }

  int getShootTimer() const { return shootTimer; }

 private:
  void throwVolley();

  int shootTimer = 15;
  int frame = 0;
  int shoot1;  // frames between volleys from full health down to a quarter
  int shoot2;  // frames between volleys below a quarter
  int maxhp;
};
