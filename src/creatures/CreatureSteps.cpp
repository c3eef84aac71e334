/*
 * Null-guarded helpers that look up views, draw, play sounds and add sparkles, followed by the
 * movement steps that creatures share. The two walking steps either move x or flip hspeed in a
 * call, never both, so a creature that turns stands still for that call. The falling step touches
 * only y and vspeed, so it can be combined with either walk.
 */
#include "creatures/CreatureSteps.h"

#include "app/Game.h"
#include "creatures/cBasicEnemy.h"
#include "creatures/cSparkle.h"
#include "gameplay/scLevel.h"
#include "media/BufferedSound.h"
#include "world/LevelData.h"
#include "world/WorldGeometry.h"

namespace creatures {

int viewIdAt(scLevel* level, float px, float py) {
  if (!level) return LevelData::NO_VIEW;
  const sf::Vector2i cell = viewCellAt(px, py);
  return level->getLevelData()->getViewID(cell.x, cell.y);
}

void drawSprite(scLevel* level, Sprite* sprite, float px, float py, unsigned char colour) {
  if (level && sprite) level->renderSprite(sprite, px, py, colour, false);
}

void playEffect(scLevel* level, BufferedSound* sound) {
  if (level && sound && level->getGame()) level->getGame()->playSound(sound);
}

void addSparkle(scLevel* level, float px, float py, unsigned char colour) {
  if (level) level->add(new cSparkle(level, px, py, colour));
}

// `count` must be at least 1: the upper clamp runs last and would turn a count of 0 into index -1.
Sprite* pick(Sprite* const* sprites, int count, int index) {
  if (index < 0) index = 0;
  if (index >= count) index = count - 1;
  return sprites[index];
}

}  // namespace creatures

// Shared steps of cBasicEnemy (declared in cBasicEnemy.h).

void cBasicEnemy::patrolStep() {
  const float h = hspeed;
  const bool viewBorderAhead =
      creatures::viewIdAt(level, x + 12 * h, y) != creatures::viewIdAt(level, x, y);
  // A ledge counts only with ground underfoot, so a creature in mid-air keeps drifting. The
  // look-ahead grows with speed and follows its sign: at hspeed 1.5 the ledge is tested 9 pixels
  // ahead and the view border 18.
  const bool ledgeAhead = collideSolidTerrain(x, y + 1) && !collideSolidTerrain(x + 6 * h, y + 1);
  if (viewBorderAhead || collideSolidTerrain(x + h, y) || ledgeAhead)
    hspeed = -h;
  else
    x += h;
}

void cBasicEnemy::fallingStep() {
  // Rising is slowed less than falling is sped up; the sums are taken in double precision.
  vspeed += vspeed >= 0 ? 0.45 : 0.275;
  // The move comes before the cap, so a creature at speed 8 falls 8.45 in this call. One standing
  // on ground sinks 0.45 and is snapped back below with vspeed 0.
  y += vspeed;
  if (vspeed > 8) vspeed = 8;
  if (vspeed != 0 && collideSolidTerrain(x, y + vspeed)) {
    const float target = (y + vspeed) / TILE_SIZE;
    // In tile units, a target of 5.3 becomes row 5 when falling and row 6 when rising, which puts
    // y back on the near side of the tile that was hit.
    y = TILE_SIZE * (vspeed > 0 ? std::floor(target) : std::ceil(target));
    vspeed = 0;
  }
}

void cBasicEnemy::knightWalkStep() {
  // x is the left edge of the box, so its width is added only when walking right.
  float ahead = hspeed;
  if (hspeed > 0) ahead += mask.width;
  if (creatures::viewIdAt(level, x + ahead, y) != creatures::viewIdAt(level, x, y) ||
      collideSolidTerrain(x + hspeed, y))
    hspeed = -hspeed;
  else
    x += hspeed;
}

bool cBasicEnemy::inNormalSight() const { return level && !level->getSightMode(); }

void cBasicEnemy::draw(Sprite* sprite, float px, float py, unsigned char colour) const {
  creatures::drawSprite(level, sprite, px, py, colour);
}

void cBasicEnemy::playEffect(BufferedSound* sound) const { creatures::playEffect(level, sound); }

void cBasicEnemy::sparkleAt(float px, float py) const { creatures::addSparkle(level, px, py, color); }

cEntity* cBasicEnemy::player() const { return level ? level->getPlayerPtr() : nullptr; }
