#pragma once
// A fireball spat by a dragon, an eyegon or a walker: flies straight at where the player was and
// ends only on terrain or on the player. Shots cannot stop it.
#include "creatures/cBasicEnemy.h"

class cDragonFireball : public cBasicEnemy {
 public:
  cDragonFireball(scLevel* level, float x, float y, float targetX, float targetY, float speed);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

  float getDx() const { return dx; }
  float getDy() const { return dy; }

 private:
  float dx, dy;  // unit direction
  float speed;
  int frame = 0;
};
