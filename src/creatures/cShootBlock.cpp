/*
 * Counts shots in strength and shows the count by rewriting the tile under the entity. Each update
 * takes at most one shot, a plain bullet before a super bullet, and destroys it so that it cannot
 * count again.
 */
#include "creatures/cShootBlock.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

namespace {
constexpr int kStrengthWrap = 29;   // past this the block starts over at its first look
constexpr int kHitsPerLook = 6;
}  // namespace

cShootBlock::cShootBlock(scLevel* level, float px, float py, unsigned char c) : cEntity(level), color(c) {
  x = px;
  y = py;
  type = "shootblock";
  hitbox(24, 24, 0, 0);
}

void cShootBlock::update() {
  cEntity* shot = collide("bullet", x, y);
  if (!shot) shot = collide("superbullet", x, y);
  if (!shot) return;
  strength += shot->getType() == "superbullet" ? 3 : 1;
  shot->destroy();
  // Strength stays within 0 to 29, which gives looks 0 to 4. A super bullet at 29 makes 32, which
  // wraps to 3 and so to look 0.
  if (strength > kStrengthWrap) strength -= kStrengthWrap;
  level->getLevelData()->changeTileAt(creatures::tileOf(x), creatures::tileOf(y),
                                      TILE_SHOOTBLOCK_ZERO + strength / kHitsPerLook, color);
}

void cShootBlock::serialize(SerializedBuffer* buffer) {
  cEntity::serialize(buffer);
  buffer->addString("classID", "cShootBlock");
  buffer->addInt("strength", strength);
  buffer->addUnsignedChar("color", color);
}

void cShootBlock::unserialize(SerializedBuffer* buffer) {
  cEntity::unserialize(buffer);
  strength = buffer->readInt("strength", 0);
  // Strength is added to a tile number in update, so a value out of range would select some other
  // tile.
  if (strength < 0 || strength > kStrengthWrap) strength = 0;  // a damaged record starts over
  color = buffer->readUnsignedChar("color", 15);
}
