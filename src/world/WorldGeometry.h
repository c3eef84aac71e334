#pragma once
// Sizes of the world in play, in world pixels, and the chunk (view cell) that holds a point.
// A chunk is exactly the playfield: the camera shows one chunk's worth of world at a time.
#include <SFML/System/Vector2.hpp>

constexpr int TILE_SIZE = 24;                          // world pixels per tile side in play
constexpr int CHUNK_COLUMNS = 15;                      // tiles per chunk, across
constexpr int CHUNK_ROWS = 8;                          // tiles per chunk, down
constexpr int VIEW_WIDTH = CHUNK_COLUMNS * TILE_SIZE;  // 360: width of a chunk and the playfield
constexpr int VIEW_HEIGHT = CHUNK_ROWS * TILE_SIZE;    // 192: height of a chunk and the playfield

// The chunk that holds world point (px, py). A point far outside the world, or not a number (from
// a damaged saved record), gives a cell just outside the view plane, whose view id reads as none.
sf::Vector2i viewCellAt(float px, float py);

// The chunk that holds tile (tx, ty), rounding toward minus infinity.
inline sf::Vector2i viewCellOfTile(int tx, int ty) {
    return {(tx >= 0 ? tx : tx - CHUNK_COLUMNS + 1) / CHUNK_COLUMNS, (ty >= 0 ? ty : ty - CHUNK_ROWS + 1) / CHUNK_ROWS};
}
