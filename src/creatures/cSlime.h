#pragma once
// The slime: patrols the ground, turning at walls, ledges and room borders, and falls.
#include "creatures/cBasicEnemy.h"

class cSlime : public cBasicEnemy {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  // From a tile, a saved game or the ghost boss: walks left or right at random.
  cSlime(scLevel* level, float x, float y, unsigned char color);
  // Thrown out by the slug boss with a given speed; white slimes get hit points only this way.
  cSlime(scLevel* level, float x, float y, unsigned char color, float hspeed);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

 private:
  void setUp(float x, float y, unsigned char color, const ColorStats& stats);

  int frame = 0;
};
