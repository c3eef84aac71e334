#include "creatures/cSuperBullet.h"

#include <cmath>
#include <vector>

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

cSuperBullet::cSuperBullet(scLevel* level) : cSuperBullet(level, 0, 0, 0, 0) {}

cSuperBullet::cSuperBullet(scLevel* level, float px, float py, float hs, float vs) : cEntity(level) {
  x = px;
  y = py;
  hspeed = hs;
  vspeed = vs;  // kept in the record; the shot only ever moves sideways
  type = "superbullet";
  hitbox(18, 18, 3, 3);
  viewIDprevious = creatures::viewIdAt(level, x, y);
}

void cSuperBullet::update() {
  x += hspeed;
  // Only a change of the room layout under the shot stops it here: the previous view id is
  // refreshed after every move, so the shot crosses from room to room.
  if (outsideWorldGrid() || creatures::viewIdAt(level, x - hspeed, y) != viewIDprevious) {
    destroy();
    return;
  }
  std::vector<sf::Vector2<int>> strongium;
  collideTileInto(TILE_STRONGIUM, x, y, &strongium);
  for (auto tile = strongium.rbegin(); tile != strongium.rend(); ++tile) {
    level->getLevelData()->changeTileAt(tile->x, tile->y, 0, 0);
    creatures::playEffect(level, sndBlockBreak);
  }
  if (!strongium.empty() || collideSolidTerrain(x, y) ||
      (level->getSightMode() && collideTile(TILE_XRAY_BLOCK, x, y))) {
    destroy();
    return;
  }
  frame += 0.5f;
  if (frame >= 3) frame -= 3;
  viewIDprevious = creatures::viewIdAt(level, x, y);
}

void cSuperBullet::render() {
  creatures::drawSprite(level, creatures::pick(sprSuperBullet, 3, static_cast<int>(std::floor(frame))), x, y, 9);
}

void cSuperBullet::serialize(SerializedBuffer* buffer) {
  cEntity::serialize(buffer);
  buffer->addString("classID", "cSuperBullet");
  buffer->addInt("frame", static_cast<int>(frame));
  buffer->addInt("viewIDprevious", viewIDprevious);
}

void cSuperBullet::unserialize(SerializedBuffer* buffer) {
  cEntity::unserialize(buffer);
  frame = static_cast<float>(buffer->readInt("frame", 0));
  viewIDprevious = buffer->readInt("viewIDprevious", creatures::viewIdAt(level, x, y));
}
