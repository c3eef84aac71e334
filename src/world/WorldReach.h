// The reachability model of a world for a player who collects every powerup he can reach: it
// walks, falls, jumps, swims, uses portals, breaks strongium once he shoots strong shots, sees
// through x-ray tiles, and passes a room's doors once he has been in that room (its boss beaten
// or its switch pressed). How high and far he jumps, falls and climbs out of water comes from
// the reach tables (gameplay/ReachTables.h), measured by running the real player code, so the
// model and the game agree.
//
// The promise is one-sided: what it calls unreachable is surely unreachable. Every jump the
// tables allow is taken wherever some arc over the way is clear, with no thought for where on
// a tile the player stands, enemies or hit points; so a place it calls reachable is likely, not
// surely, reachable (the route bot is the proof of that).
#pragma once

#include <SFML/System/Vector2.hpp>
#include <set>
#include <vector>

#include "world/Powerups.h"

class LevelData;

struct ReachReport {
    std::vector<sf::Vector2i> unreachableGreen;
    std::vector<sf::Vector2i> unreachableRed;
    std::vector<sf::Vector2i> unreachablePowerups;
    std::set<int> viewsReached;
    unsigned char powerupsReached = 0;  // Powerup bits
    // The pass of the search (0 = with no powerup) in which each powerup bit was first reached;
    // -1 when never. Each pass searches again with every powerup and open room gained before it.
    int powerupPass[POWERUP_COUNT] = {-1, -1, -1, -1, -1};
    std::vector<bool> touched;  // per tile, y * 1024 + x: the player's figure passes here
};

ReachReport checkReachability(const LevelData& level);
