#pragma once
// The eyegon: the dragon of the jello, with its own pictures, type and hit points.
#include "creatures/cDragon.h"

class cEyegon : public cDragon {
 public:
  cEyegon(scLevel* level, float x, float y, unsigned char color);
};
