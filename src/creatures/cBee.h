#pragma once
// The bee: flies straight at the player, one axis at a time. Made by hives.
#include "creatures/cBasicEnemy.h"

class cBee : public cBasicEnemy {
 public:
  // Bees are always yellow; the colour argument is not used.
  cBee(scLevel* level, float x, float y, unsigned char color = 14);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

 private:
  int frame = 0;
};
