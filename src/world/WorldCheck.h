#pragma once
// The world checker: finds what makes a world unfair or unfinishable before a player does
// (invisible tiles, creatures stuck in walls, broken links, save points that can lock a room for
// good, places no player can reach) and counts what the world holds. The command line's
// --check-world and the editor's checks before Play and Save both call checkWorld.
#include <map>
#include <string>
#include <vector>

class LevelData;

struct WorldIssue {
    enum Severity { Fault, Warning };
    Severity severity = Fault;
    std::string kind;     // a short stable key, e.g. "invisible-tile", for tests and filters
    int x = -1, y = -1;   // tile position, -1 when the issue has no place
    std::string message;  // what is wrong, in words

    int chunkX() const { return x < 0 ? -1 : x / 15; }
    int chunkY() const { return y < 0 ? -1 : y / 8; }
};

struct WorldCounts {
    int rooms = 0, chunks = 0;
    int extentW = 0, extentH = 0;  // stored columns and rows of the tile plane
    int green = 0, red = 0, orbs = 0, powerups = 0;
    int savePoints = 0, portals = 0, switches = 0, doors = 0, musicGroups = 0;
    std::map<std::string, int> creatures;  // by class name, e.g. "cSlime"
};

// Every fault and warning of the world, faults first, each group in tile order.
std::vector<WorldIssue> checkWorld(const LevelData& level);

// What the world holds.
WorldCounts countWorld(const LevelData& level);

// One line: "fault invisible-tile at tile (12, 40) chunk (0, 5): ..." (no line break).
std::string formatWorldIssue(const WorldIssue& issue);

// Loads FILE, prints its counts and issues on standard output; 1 when it has a fault or cannot be
// read, 0 otherwise.
int runWorldCheck(const std::string& path);
