/*
 * Runs one creature for more than one kind: a Kind record supplies names, stats and pictures, and
 * the rest is shared. Each update picks a mode from the player's horizontal distance, counts down
 * the fire timer, and only then moves, so a shot depends on the height reached in the previous
 * update. The height above ystart also selects the picture, so y alone tells how far out the
 * creature is.
 */
#include "creatures/cDragon.h"

#include "creatures/CreatureSteps.h"
#include "creatures/cDragonFireball.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

namespace {
const ColorStats kDragonStats[] = {{2, 3, 0}, {6, 18, 0}, {10, 2, 0}, {kAnyColor, 0, 0}};

Sprite* dragonPicture(bool facingLeft, int index) {
  return creatures::pick(facingLeft ? sprDragonLeft : sprDragonRight, 16, index);
}

const cDragon::Kind kDragon = {"cDragon", "dragon", kDragonStats, 4, dragonPicture};

constexpr float kSenseRange = 96;  // how near the player must come, beyond the body's edge
constexpr float kRiseStep = 6;     // 48 pixels in 8 frames
constexpr int kFireInterval = 45;
constexpr int kFlashEnds = 35;
constexpr float kFireballSpeed = 4;
constexpr unsigned char kFiringColor = 14;
}  // namespace

std::vector<unsigned char> cDragon::kindColors() { return ::kindColors(kDragonStats, std::size(kDragonStats)); }

cDragon::cDragon(scLevel* level, float px, float py, unsigned char c) : cDragon(level, px, py, c, kDragon) {}

// Only the address of k is kept, so the record must outlive the creature, as a namespace-scope
// constant does.
cDragon::cDragon(scLevel* level, float px, float py, unsigned char c, const Kind& k)
    : cBasicEnemy(level), kind(&k), ystart(py) {
  x = px;
  y = py;
  type = kind->type;
  hitbox(24, 48, 0, 0);
  setColor(c);
  applyStats(statsForColor(kind->stats, kind->statsRows, c));
  setDamage(0);
}

cDragon::Mode cDragon::chooseMode() const {
  cEntity* hero = player();
  if (!hero) return Mode::Hold;
  const float px = hero->getX();
  // With x at 200 and a body 24 wide, the creature rises for a player from 104 to 320, except at
  // exactly 200, where it holds.
  if (x > px) return px >= x - kSenseRange ? Mode::Rise : Mode::Sink;
  if (x < px) return px <= x + mask.width + kSenseRange ? Mode::Rise : Mode::Sink;
  return Mode::Hold;
}

void cDragon::update() {
  if (color == kInertColor) return;
  basicEnemyTick();
  const Mode mode = chooseMode();

  --fireTimer;
  // The timer restarts at 45 on a shot, so the firing colour is dropped ten updates later if the
  // creature is not hurt then.
  if (fireTimer == kFlashEnds && !isHurt()) color = colorStart;
  if (fireTimer <= 0) {
    // A shot that falls due while the creature is not fully out is lost.
    fireTimer = kFireInterval;
    cEntity* hero = player();
    // isFullyRisen compares floats for equality; eight steps of 6 up from a whole-number ystart
    // land exactly on it.
    if (isFullyRisen() && hero) {
      color = kFiringColor;
      level->add(new cDragonFireball(level, x + 12, y + 12, hero->getX(), hero->getY(), kFireballSpeed));
    }
  }

  if (mode == Mode::Rise && y > ystart - kRiseHeight) y -= kRiseStep;
  if (mode == Mode::Sink && y < ystart) y += kRiseStep;
}

void cDragon::render() {
  if (!inNormalSight()) return;
  // One step of 6 gives 2 and so index 1; the full 48 gives 16 and index 15, the last picture.
  const int risen = static_cast<int>((ystart - y) / 3);
  if (risen <= 0) return;  // hidden in its tile
  cEntity* hero = player();
  const bool facingLeft = !hero || x > hero->getX();
  draw(kind->picture(facingLeft, risen - 1), x, y, color);
}

void cDragon::onDie() {
  playEffect(sndPop);
  sparkleAt(x, y);
  sparkleAt(x, y + 24);
}

void cDragon::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", kind->classID);
  buffer->addInt("ystart", static_cast<int>(ystart));
  buffer->addInt("fireTimer", fireTimer);
}

void cDragon::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  ystart = static_cast<float>(buffer->readInt("ystart", 0));
  fireTimer = buffer->readInt("fireTimer", 0);
}
