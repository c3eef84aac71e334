#pragma once
// The slug boss: a wall-like slug that spits slimes, faster the weaker it gets.
#include "creatures/cBoss.h"

class cSlugBoss : public cBoss {
 public:
  cSlugBoss(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override { bossDeath(); }

  int getBarfTimer() const { return barfTimer; }
  // Frames to wait after a slime, from the hit points left.
  int spitInterval() const;

 private:
  int barfTimer = 60;
  int maxBarfTimer = 0;  // kept in the record only
};
