#pragma once
// The walker: a two-tile-high patrol that spits a fireball at the player every 45 frames.
#include "creatures/cBasicEnemy.h"

class cWalker : public cBasicEnemy {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  cWalker(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

  int getFireTimer() const { return fireTimer; }

 private:
  int frame = 0;
  int fireTimer = 30;
};
