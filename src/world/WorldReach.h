// A rough reachability check of a world for a player who collects every powerup he can reach:
// it walks, falls, jumps (one tile high, two with the jump powerup; three tiles far, six while
// running), swims, uses portals, breaks strongium once he shoots strong shots, sees through
// x-ray tiles, and passes a room's doors once he has been in that room (its boss beaten or its
// switch pressed). It answers which items, powerups and rooms a player can never reach, so a
// level maker finds a sealed-off item before a player does. It is deliberately generous about
// jumps: what it calls unreachable is surely unreachable, what it calls reachable is likely so.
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
