#pragma once
// How far the player can jump, fall and swim, found by running the real player code on small
// test worlds (a pit between two floors, a pool beside a bank) rather than written down by hand.
// The world model's reachability search reads these tables.
#include <vector>

struct ReachTable {
    static constexpr int kHigh = 4;    // highest landing tried, in tiles above the take-off floor
    static constexpr int kLow = -8;    // lowest landing tried
    // Widest pit (empty columns between the take-off floor and the landing floor) that a jump
    // crosses to land `dh` tiles higher (negative: lower); -1 when no landing at that height is
    // possible.
    int gap[kHigh - kLow + 1];
    int rise = 0;       // highest ledge the player gets onto from beside it (the widest dh of gap 0)
    int swimRise = 0;   // highest bank above the surface that a swimmer climbs onto

    int gapAt(int dh) const {
        if (dh > kHigh) return -1;
        return gap[(dh < kLow ? kLow : dh) - kLow];
    }
};

// The table for a player with or without the jump powerup, walking or running; computed on first
// use and kept.
const ReachTable& reachTable(bool highJump, bool running);

// The test world of one crossing, drawn into an empty world: a floor whose last column is
// kPitEdge, a pit of `gap` columns, and a floor from there on whose top lies `dh` tiles higher.
// The player starts standing at tile (kPitStartX, kPitFloorY - 1).
constexpr int kPitFloorY = 20, kPitEdge = 19, kPitStartX = 16;
class LevelData;
void drawPitWorld(LevelData& world, int dh, int gap);

// The controls, frame by frame from the standing start, of a crossing of that pit that lands on
// the far floor; empty when there is none.
std::vector<unsigned> pitCrossing(bool highJump, bool running, int dh, int gap);
