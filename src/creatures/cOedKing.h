#pragma once
// The Oed king: a large figure that blocks the way until the player holds every red item. The
// player decides what touching it does; the king itself never acts and is never hurt.
#include "creatures/cBasicEnemy.h"

class cOedKing : public cBasicEnemy {
 public:
  cOedKing(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void update() override {}
  void render() override;
};
