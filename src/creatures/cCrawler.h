#pragma once
// The crawler: heads for the player, hops at walls and piles up on other crawlers.
#include "creatures/cBasicEnemy.h"

class cCrawler : public cBasicEnemy {
 public:
  // The colours its hit point and damage table gives rows of their own: its kinds.
  static std::vector<unsigned char> kindColors();

  cCrawler(scLevel* level, float x, float y, unsigned char color);

  void serialize(SerializedBuffer* buffer) override;
  void unserialize(SerializedBuffer* buffer) override;
  void update() override;
  void render() override;
  void onDie() override;

 private:
  void walkTowardsPlayer();
  // Unlike the shared falling step, crawlers also land on one another.
  void fall();

  int frame = 0;
};
