#pragma once
// The player's normal shot: flies straight until it leaves its room or meets terrain.
#include "gameplay/cEntity.h"

class cBullet : public cEntity {
 public:
  explicit cBullet(scLevel* level);
  cBullet(scLevel* level, float x, float y, float hspeed);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;

  int getFrame() const { return frame; }

 private:
  int frame = 0;
  int viewIDprevious = 255;
};
