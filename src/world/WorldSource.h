// The text form of a world: rooms drawn as character maps with a legend, marks for save points,
// the player start and the ends of triggers. The story world is written this way and compiled
// by the qvworld tool; tests use it to build fixture worlds. The format is described in
// assets/world/README.md.
#pragma once

#include <string>

class LevelData;

struct WorldSummary {
    int rooms = 0;
    int green = 0;      // TILE_COLLECTION tiles
    int red = 0;        // TILE_COLLECTION_RED tiles
    int orbs = 0;       // TILE_ORB tiles
    int savePoints = 0;
    int triggers = 0;
};

// Clears `level` and fills it from `text`. On a fault returns false with `error` set to
// "line N: what is wrong"; `summary` may be null.
bool buildWorldFromSource(const std::string& text, LevelData& level, WorldSummary* summary,
                          std::string& error);
