// The sheet map: where every picture of "8bitquor.png" lies, read from assets/art/sheet-map.txt.
// Header-only so that the picture compiler and the tests read the same table the same way.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace art {

constexpr int kSheetCells = 32;     // the sheet is 32 x 32 cells
constexpr int kCellPixels = 8;      // of 8 x 8 pixels
constexpr int kSheetPixels = kSheetCells * kCellPixels;

struct SheetEntry {
    std::string name;
    int col = 0, row = 0, w = 1, h = 1;  // in cells
    std::string usedBy;
    int pixelX() const { return col * kCellPixels; }
    int pixelY() const { return row * kCellPixels; }
    int pixelW() const { return w * kCellPixels; }
    int pixelH() const { return h * kCellPixels; }
};

// Parses the map text. On a malformed line, a block outside the sheet or a name used twice,
// returns false with a message naming the line; `out` then holds the entries read so far.
inline bool parseSheetMap(std::istream& in, std::vector<SheetEntry>& out, std::string& error) {
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        SheetEntry e;
        if (!(fields >> e.name)) continue;  // blank line
        if (!(fields >> e.col >> e.row >> e.w >> e.h)) {
            error = "sheet map line " + std::to_string(lineNo) + ": expected name col row w h";
            return false;
        }
        std::getline(fields >> std::ws, e.usedBy);
        if (e.col < 0 || e.row < 0 || e.w < 1 || e.h < 1 || e.col + e.w > kSheetCells ||
            e.row + e.h > kSheetCells) {
            error = "sheet map line " + std::to_string(lineNo) + ": block of " + e.name +
                    " lies outside the sheet";
            return false;
        }
        for (const SheetEntry& other : out) {
            if (other.name == e.name) {
                error = "sheet map line " + std::to_string(lineNo) + ": " + e.name + " listed twice";
                return false;
            }
        }
        out.push_back(e);
    }
    return true;
}

inline bool loadSheetMap(const std::string& path, std::vector<SheetEntry>& out, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open sheet map " + path;
        return false;
    }
    return parseSheetMap(in, out, error);
}

inline const SheetEntry* findEntry(const std::vector<SheetEntry>& map, const std::string& name) {
    for (const SheetEntry& e : map)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace art
