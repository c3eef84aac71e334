#pragma once
// The mummy boss's bullet: falls under gravity, bounces twice and bursts on the third contact.
#include "creatures/cBasicEnemy.h"

class cMummyBossBullet : public cBasicEnemy {
 public:
  cMummyBossBullet(scLevel* level, float x, float y, float hspeed, float vspeed);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

  int getBounces() const { return bounce; }

 private:
  int frame = 0;
  int bounce = 0;
};
