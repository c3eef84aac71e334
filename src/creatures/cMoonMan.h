#pragma once
// The moon man: can be shot only once the player holds every green item; its death opens a
// portal two tiles below where it stood.
#include "creatures/cBasicEnemy.h"

class cMoonMan : public cBasicEnemy {
 public:
  // The colour argument is not used: the moon man shows whether every item was held when it came.
  cMoonMan(scLevel* level, float x, float y, unsigned char color = 15);

  void serialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;
};
