/*
 * Turns a boss's death into an opened room. The start position, set when the boss is placed and
 * saved with it, leads both to the tile to clear and to the view cells whose doors change, so it
 * must be right before bossDeath runs. Where the body died only places the sparkles.
 */
#include "creatures/cBoss.h"

#include <cmath>
#include <memory>
#include <vector>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

void cBoss::openAllDoorsWithCurrentViewID() {
  if (!level) return;
  LevelData* world = level->getLevelData();
  // Cleared before the view lookup, so the early return below still leaves this tile empty.
  world->changeTileAt(creatures::tileOf(xstart), creatures::tileOf(ystart), 0, 0);

  const sf::Vector2i home = viewCellAt(xstart, ystart);
  std::unique_ptr<std::vector<sf::Vector2<int>>> cells(
      level->obtainPointerToVectorOfViewsStartingAtPosition(home.x, home.y));
  if (!cells) return;

  // A room may span several view cells; cell x = 2 covers columns 2 * CHUNK_COLUMNS up to, but not
  // including, 3 * CHUNK_COLUMNS.
  for (auto cell = cells->rbegin(); cell != cells->rend(); ++cell)
    for (int i = CHUNK_COLUMNS * cell->x; i < CHUNK_COLUMNS * (cell->x + 1); ++i)
      for (int j = CHUNK_ROWS * cell->y; j < CHUNK_ROWS * (cell->y + 1); ++j)
        if (world->get(i, j) == TILE_DOOR) world->changeTileAt(i, j, TILE_DOOR_OPENED, world->getColor(i, j));
}

void cBoss::sparkleGrid(int cells) {
  for (int i = 0; i < cells; ++i)
    for (int j = 0; j < cells; ++j) sparkleAt(x + TILE_SIZE * i, y + TILE_SIZE * j);
}

void cBoss::bossDeath() {
  playEffect(sndBossDie);
  openAllDoorsWithCurrentViewID();
  sparkleGrid(4);
}

void cBoss::serialize(SerializedBuffer* buffer) {
  cBasicEnemy::serialize(buffer);
  buffer->addString("classID", "cBoss");
  buffer->addFloat("xstart", xstart);
  buffer->addFloat("ystart", ystart);
}

void cBoss::unserialize(SerializedBuffer* buffer) {
  cBasicEnemy::unserialize(buffer);
  xstart = buffer->readFloat("xstart", 0);
  ystart = buffer->readFloat("ystart", 0);
}
