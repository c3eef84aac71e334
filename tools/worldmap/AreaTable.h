#pragma once
// The README's area table and the length of the story routes, measured from a world and from the
// committed replays.
#include <string>
#include <vector>

class LevelData;

// A Markdown table: one row per area (rooms, rooms of two or more chunks, chunks, green and red
// items, orbs, enemies, bosses, powerups, tracks) and a row of totals.
std::string areaTable(const LevelData& level);

// The frames of a replay file (every "*N" counted); -1 with the reason when it cannot be read.
long long replayFrames(const std::string& path, std::string& error);
