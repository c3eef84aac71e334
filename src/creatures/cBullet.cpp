/*
 * Moves the shot one step per update and then judges the new place: leaving the grid, entering
 * another view, solid terrain, or an x-ray block in sight mode ends it. Each step is compared with
 * the view id kept from before it.
 */
#include "creatures/cBullet.h"

#include "creatures/CreatureSteps.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"
#include "world/TileManager.h"

cBullet::cBullet(scLevel* level) : cBullet(level, 0, 0, 0) {}

cBullet::cBullet(scLevel* level, float px, float py, float speed) : cEntity(level) {
  x = px;
  y = py;
  hspeed = speed;
  vspeed = 0;
  type = "bullet";
  hitbox(6, 6, 9, 9);
  // x and y must be set first, as the first update compares against the view found here.
  viewIDprevious = creatures::viewIdAt(level, x, y);
}

void cBullet::update() {
  x += hspeed;
  y += vspeed;
  if (outsideWorldGrid() || creatures::viewIdAt(level, x, y) != viewIDprevious || collideSolidTerrain(x, y) ||
      (level->getSightMode() && collideTile(TILE_XRAY_BLOCK, x, y))) {
    destroy();
    return;
  }
  // Runs from 0 to 7, backwards when flying left: 0 becomes -1, then 7. Halved in render, it gives
  // pictures 0 to 3.
  frame += hspeed > 0 ? 1 : -1;
  if (frame < 0) frame += 8;
  if (frame > 7) frame -= 8;
  viewIDprevious = creatures::viewIdAt(level, x, y);
}

void cBullet::render() {
  creatures::drawSprite(level, creatures::pick(sprBullet, 4, frame / 2), x, y, 14);
}

void cBullet::serialize(SerializedBuffer* buffer) {
  cEntity::serialize(buffer);
  buffer->addString("classID", "cBullet");
  buffer->addInt("frame", frame);
  buffer->addInt("viewIDprevious", viewIDprevious);
}

void cBullet::unserialize(SerializedBuffer* buffer) {
  cEntity::unserialize(buffer);
  frame = buffer->readInt("frame", 0);
  viewIDprevious = buffer->readInt("viewIDprevious", creatures::viewIdAt(level, x, y));
}
