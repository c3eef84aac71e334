/*
 * Keeps one flag per chunk of a fixed plane, stored row by row, and turns the flags into text and
 * back. Room counting reads those flags next to the world's view ids: it floods each room once and
 * notes whether one of its chunks was visited. The position of a character in the code table is
 * its six-bit value, so the order of that table is part of the saved format.
 */
#include "gameplay/VisitedMap.h"

#include <algorithm>
#include <cstring>

#include "world/LevelData.h"

namespace {

const char kCode[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";

// Guards each index into the cells: a mark outside the plane is ignored and a query there answers
// false.
bool inPlane(int cx, int cy) { return cx >= 0 && cy >= 0 && cx < VisitedMap::COLUMNS && cy < VisitedMap::ROWS; }

}  // namespace

void VisitedMap::clear() { std::fill(cells.begin(), cells.end(), false); }

void VisitedMap::mark(int cx, int cy) {
    if (inPlane(cx, cy)) cells[cy * COLUMNS + cx] = true;
}

bool VisitedMap::visited(int cx, int cy) const { return inPlane(cx, cy) && cells[cy * COLUMNS + cx]; }

bool VisitedMap::empty() const { return std::find(cells.begin(), cells.end(), true) == cells.end(); }

std::string VisitedMap::encode() const {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); i += 6) {
        int value = 0;
        // The first chunk of a group is the lowest bit. With chunks 0 and 2 marked the value is 1
        // + 4 = 5, written as '5'; six marked chunks give 63, the last code character.
        for (std::size_t b = 0; b < 6 && i + b < cells.size(); ++b) value |= cells[i + b] << b;
        text += kCode[value];
    }
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

void VisitedMap::decode(const std::string& text) {
    // Needed because encode() drops trailing zeros, so chunks past the end of the text must
    // already be unvisited.
    clear();
    for (std::size_t k = 0; k < text.size() && k * 6 < cells.size(); ++k) {
        const char* at = std::strchr(kCode, text[k]);
        // strchr also finds the string's terminator, which would give the value 64, so a NUL
        // character is ruled out separately.
        if (!at || text[k] == '\0') continue;
        const int value = static_cast<int>(at - kCode);
        for (std::size_t b = 0; b < 6 && k * 6 + b < cells.size(); ++b) cells[k * 6 + b] = (value >> b) & 1;
    }
}

RoomCount countRooms(const LevelData& world, const VisitedMap& map) {
    RoomCount count;
    std::vector<bool> seen(VisitedMap::COLUMNS * VisitedMap::ROWS, false);
    std::vector<std::pair<int, int>> stack;
    for (int cy = 0; cy < VisitedMap::ROWS; ++cy) {
        for (int cx = 0; cx < VisitedMap::COLUMNS; ++cx) {
            const unsigned char id = world.getViewID(cx, cy);
            if (id == LevelData::NO_VIEW || seen[cy * VisitedMap::COLUMNS + cx]) continue;
            // One room: flood the chunks of its id that touch by an edge.
            bool visited = false;
            stack.assign(1, {cx, cy});
            // Chunks are marked when pushed, not when popped, so none gets onto the stack twice.
            seen[cy * VisitedMap::COLUMNS + cx] = true;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                visited = visited || map.visited(x, y);
                const std::pair<int, int> next[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& [nx, ny] : next) {
                    // The plane test comes first, since the index into seen is valid only inside
                    // it.
                    if (!inPlane(nx, ny) || seen[ny * VisitedMap::COLUMNS + nx] || world.getViewID(nx, ny) != id) continue;
                    seen[ny * VisitedMap::COLUMNS + nx] = true;
                    stack.push_back({nx, ny});
                }
            }
            ++count.total;
            count.visited += visited;
        }
    }
    return count;
}
