#pragma once
// The upgraded shot: flies from room to room, breaks strongium and stops only on terrain.
#include "gameplay/cEntity.h"

class cSuperBullet : public cEntity {
 public:
  explicit cSuperBullet(scLevel* level);
  cSuperBullet(scLevel* level, float x, float y, float hspeed, float vspeed);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

 private:
  float frame = 0;
  int viewIDprevious = 255;
};
