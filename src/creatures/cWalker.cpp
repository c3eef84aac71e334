/*
 * Runs a patrol enemy that also fires at the player. One countdown, fireTimer, drives both the
 * shot and the colour change that marks it, while frame drives the walk pictures. The body is
 * drawn as two halves that can face different ways.
 */
#include "creatures/cWalker.h"

#include <cstdlib>

#include "creatures/CreatureSteps.h"
#include "creatures/cDragonFireball.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
// Colour 9 has 5 hit points; all others fall to the last row with 1.
const ColorStats kWalkerStats[] = {{9, 5, 0}, {kAnyColor, 1, 0}};
const float kWalkerSpeeds[] = {-2, 2};
constexpr int kFireInterval = 45;
constexpr int kFlashEnds = 35;  // the yellow firing flash lasts ten frames
constexpr float kFireballSpeed = 4;
constexpr unsigned char kFiringColor = 14;
}  // namespace

std::vector<unsigned char> cWalker::kindColors() { return ::kindColors(kWalkerStats, std::size(kWalkerStats)); }

cWalker::cWalker(scLevel* level, float px, float py, unsigned char c) : cBasicEnemy(level) {
  placeAs("walker", px, py, c);
  hspeed = kWalkerSpeeds[std::rand() % 2];
  hitbox(24, 48, 0, 0);
  applyStats(statsForColor(kWalkerStats, c));
}

void cWalker::update() {
  if (color == kInertColor) return;
  basicEnemyTick();
  patrolStep();
  fallingStep();
  // The count drops before it is tested, so the initial 30 fires on the 30th update and a reload
  // of 45 fires 45 updates later.
  --fireTimer;
  if (fireTimer == kFlashEnds && !isHurt()) color = colorStart;
  if (fireTimer <= 0) {  // also restarts a timer that a damaged record left below 0
    // The timer restarts even when there is no player, so the next try comes a full interval
    // later.
    fireTimer = kFireInterval;
    if (cEntity* hero = player()) {
      color = kFiringColor;
      level->add(new cDragonFireball(level, x + 12, y + 12, hero->getX(), hero->getY(), kFireballSpeed));
    }
  }
  frame = (frame + 1) % 8;
}

void cWalker::render() {
  if (!inNormalSight()) return;
  const int picture = frame / 4;
  // The lower half, one tile down, faces the way it walks.
  draw(creatures::pick(hspeed < 0 ? sprWalkerBottomLeft : sprWalkerBottomRight, 2, picture), x, y + 24, color);
  cEntity* hero = player();
  // The upper half faces the player, or left when there is none.
  const bool headLeft = !hero || x > hero->getX();
  draw(creatures::pick(headLeft ? sprWalkerTopLeft : sprWalkerTopRight, 2, picture), x, y, color);
}

void cWalker::onDie() {
  playEffect(sndPop);
  sparkleAt(x, y);
  sparkleAt(x, y + 24);
}

void cWalker::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cWalker");
  buffer->addInt("frame", frame);
  buffer->addInt("fireTimer", fireTimer);
}

void cWalker::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  fireTimer = buffer->readInt("fireTimer", 0);
}
