#pragma once
// The dragon hides in its tile, rises when the player comes near and spits fireballs while fully
// out. The eyegon (cEyegon) runs this same code with its own pictures, type and hit points.
#include <cstddef>

#include "creatures/cBasicEnemy.h"

class cDragon : public cBasicEnemy {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  // What tells a dragon from an eyegon.
  struct Kind {
    const char* classID;
    const char* type;
    const ColorStats* stats;
    std::size_t statsRows;
    Sprite* (*picture)(bool facingLeft, int index);  // index 0..15: risen height in 3-pixel steps
  };

  cDragon(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

  bool isFullyRisen() const { return y == ystart - kRiseHeight; }

  static constexpr float kRiseHeight = 48;

 protected:
  cDragon(scLevel* level, float x, float y, unsigned char color, const Kind& kind);

 private:
  enum class Mode { Hold, Rise, Sink };
  Mode chooseMode() const;

  const Kind* kind;
  float ystart;  // where it was created: its lowest, hidden position
  int fireTimer = 30;
};
