#pragma once
// Base of the bosses: remembers where the boss was created and, once it is beaten, opens the
// doors of its room.
#include "creatures/cBasicEnemy.h"

class cBoss : public cBasicEnemy {
 public:
  explicit cBoss(scLevel* level) : cBasicEnemy(level) {}

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;

  // Clears the boss's spawning tile and opens every door of the room it was created in.
  void openAllDoorsWithCurrentViewID();

 protected:
  void setStart(float px, float py) { xstart = px; ystart = py; }
  // placeAs, with (px, py) kept as the start: the spawning tile and the room whose doors open.
  void placeBossAs(const char* kind, float px, float py, unsigned char c) {
    placeAs(kind, px, py, c);
    setStart(px, py);
  }
  // The common end of a boss: the death sound, the doors, a 4 x 4 grid of sparkles.
  void bossDeath();
  // A `cells` x `cells` grid of sparkles, one a tile, over the body from its top left.
  void sparkleGrid(int cells);

  float xstart = 0;
  float ystart = 0;
};
