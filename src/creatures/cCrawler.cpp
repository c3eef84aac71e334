/*
 * Drives a walker that obeys gravity. Each update picks a direction and tries a sideways step,
 * then applies the vertical speed, so a hop started by the walk lifts the body in the same update.
 * Both steps test terrain and other crawlers, which is how crawlers block and carry each other.
 */
#include "creatures/cCrawler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
const ColorStats kCrawlerStats[] = {{2, 9, 3}, {7, 2, 2}, {9, 2, 1}, {kAnyColor, 1, 0}};
const float kCrawlerSpeeds[] = {-2, 2};
// In open air a hop lifts the body about 31 pixels over 15 updates: 4, then 3.725, shrinking by
// 0.275 each time.
constexpr float kHopSpeed = -4;
}  // namespace

std::vector<unsigned char> cCrawler::kindColors() { return ::kindColors(kCrawlerStats, std::size(kCrawlerStats)); }

cCrawler::cCrawler(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  placeAs("crawler", px, py, c);
  hspeed = kCrawlerSpeeds[std::rand() % 2];
  hitbox(24, 24, 0, 0);
  applyStats(statsForColor(kCrawlerStats, c));
}

void cCrawler::update() {
  if (color == kInertColor) return;
  basicEnemyTick();
  walkTowardsPlayer();
  fall();
  frame = (frame + 1) % 8;
}

void cCrawler::walkTowardsPlayer() {
  if (cEntity* hero = player()) {
    if (x > hero->getX()) hspeed = -2;
    else if (x < hero->getX()) hspeed = 2;
  }
  const float h = hspeed;
  // Looks 12 steps ahead, 24 pixels at speed 2, and stops short of another view; falling still
  // goes on.
  if (creatures::viewIdAt(level, x + 12 * h, y) != creatures::viewIdAt(level, x, y)) return;
  if (collideSolidTerrain(x + h, y)) {
    const bool standing = collideSolidTerrain(x, y + 1) || collide("crawler", x, y + 1);
    if (standing && !collide("crawler", x, y - 4)) vspeed = kHopSpeed;
  } else if (!collide("crawler", x + h, y)) {
    x += h;
  }
}

void cCrawler::fall() {
  // Apart from a new hop, this speed was tested in the previous update; the next one is tested
  // below, before the body moves by it.
  y += vspeed;
  vspeed = std::min(8.0, vspeed + (vspeed >= 0 ? 0.45 : 0.275));
  if (collideSolidTerrain(x, y + vspeed) || collide("crawler", x, y + vspeed)) {
    if (vspeed != 0) {
      // Lines the body up with the tile grid on the near side of the contact: falling towards 4.3
      // tiles gives 4, and rising towards 3.8 gives 4 as well.
      const float target = (y + vspeed) / TILE_SIZE;
      y = TILE_SIZE * (vspeed > 0 ? std::floor(target) : std::ceil(target));
    }
    vspeed = 0;
  }
}

void cCrawler::render() {
  if (!inNormalSight()) return;
  draw(creatures::pick(hspeed < 0 ? sprCrawlerLeft : sprCrawlerRight, 2, frame / 4), x, y, color);
}

void cCrawler::onDie() {
  playEffect(sndPop);
  sparkleAt(x, y);
}

void cCrawler::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cCrawler");
  buffer->addInt("frame", frame);
}

void cCrawler::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
}
