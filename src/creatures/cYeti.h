#pragma once
// The yeti: a 2 x 2-tile brute that walks off ledges but turns before water, magma and jello.
#include "creatures/cBasicEnemy.h"

class cYeti : public cBasicEnemy {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  cYeti(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

 private:
  void walk();

  int frame = 0;
  int fireTimer = 30;  // kept in the record only
};
