#pragma once
// Small helpers shared by the creatures, the shots and the effects. Each one is safe without a
// level, a game, a loaded sprite or a loaded sound, so that the logic runs in headless tests.
#include <cmath>

#include "world/WorldGeometry.h"

class scLevel;
class Sprite;
class BufferedSound;

namespace creatures {

// View id of the chunk that holds the point (px, py); 255 when there is no level.
int viewIdAt(scLevel* level, float px, float py);

// Draws one sprite in world coordinates (the x-ray sight turns it white, like every creature).
void drawSprite(scLevel* level, Sprite* sprite, float px, float py, unsigned char colour);

void playEffect(scLevel* level, BufferedSound* sound);

// Adds a death sparkle to the level.
void addSparkle(scLevel* level, float px, float py, unsigned char colour);

// Entry `index` of a sprite array of `count` entries, clamped into it so that a damaged saved
// record can never index outside the array.
Sprite* pick(Sprite* const* sprites, int count, int index);

inline int tileOf(float worldPixel) { return static_cast<int>(std::floor(worldPixel / TILE_SIZE)); }

}  // namespace creatures
