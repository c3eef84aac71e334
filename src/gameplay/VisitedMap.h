// The chunks of the rooms a player has entered, for the pause menu's map: marked whole rooms at a
// time, never unmarked, and kept in saved games as a short text.
#pragma once

#include <string>
#include <vector>

class LevelData;

class VisitedMap {
public:
    static constexpr int COLUMNS = 69;  // chunk columns of the view plane (1024 / 15, rounded up)
    static constexpr int ROWS = 64;

    void clear();
    void mark(int cx, int cy);
    bool visited(int cx, int cy) const;
    bool empty() const;

    // Six chunks per character (digits, letters, '-' and '_'), row by row, without the trailing
    // run of unvisited chunks: at most 736 characters, inside a saved string's 1024 bytes.
    std::string encode() const;
    // Replaces the marks with those of an encoded text; characters outside the code count as
    // unvisited chunks, and a text longer than the plane is cut.
    void decode(const std::string& text);

private:
    std::vector<bool> cells = std::vector<bool>(COLUMNS * ROWS, false);
};

// Rooms of a world (edge-connected chunks of one view id other than 255), and how many of them
// hold a visited chunk.
struct RoomCount {
    int total = 0;
    int visited = 0;
};
RoomCount countRooms(const LevelData& world, const VisitedMap& map);
