#pragma once
// The short sparkle left where something dies; it lives 12 frames and touches nothing.
#include "gameplay/cEntity.h"

class cSparkle : public cEntity {
 public:
  cSparkle(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

  // Index of the picture drawn now (0 to 2).
  int pictureIndex() const;
  unsigned char getColor() const { return color; }

 private:
  float frame = 0;
  unsigned char color;
};
