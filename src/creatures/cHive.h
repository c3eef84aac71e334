#pragma once
// The hive: an indestructible nest that lets out a bee every 31 frames, without limit.
#include "creatures/cBasicEnemy.h"

class cHive : public cBasicEnemy {
 public:
  cHive(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

 private:
  int timer = 0;
};
