// The text form of a world: rooms drawn as character maps with a legend, marks for save points,
// the player start and the ends of triggers. The story world is written this way and compiled
// by the qvworld tool; tests use it to build fixture worlds. The format is described in
// assets/world/README.md.
#pragma once

#include <string>
#include <vector>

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

// One file of a world written in several files (the story world keeps one file per area).
struct WorldSourceFile {
    std::string name;
    std::string text;
};

// Compiles the files as one source, in the order given: a legend entry at the top level of any
// file holds for every room after it, and a room lies wholly inside one file. A fault is
// reported as "NAME line N: what is wrong".
bool buildWorldFromSources(const std::vector<WorldSourceFile>& files, LevelData& level,
                           WorldSummary* summary, std::string& error);

// Reads every "*.world" file of `folder`, sorted by file name. Returns false with `error` set
// when the folder cannot be read or holds no such file.
bool readWorldSourceFolder(const std::string& folder, std::vector<WorldSourceFile>& files,
                           std::string& error);
