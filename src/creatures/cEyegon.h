#pragma once
// The eyegon: the dragon of the jello, with its own pictures, type and hit points.
#include "creatures/cDragon.h"

class cEyegon : public cDragon {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  cEyegon(scLevel* level, float x, float y, unsigned char color);
};
