// The decompiler (see WorldDecompile.h).
#include "world/WorldDecompile.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "world/LevelData.h"

namespace {

// Turns a level held in memory into source text. The tiles that need a name (start, trigger ends,
// save points) are gathered first; then the chunks in use are found, cut into rectangular rooms of
// one view id, and written out, each room with its legend, marks and map. The steps share member
// state and build on one another, so their order is fixed: writing a room records the names of its
// marks, and the link and save lines at the end look those names up. The caller's text is replaced
// only when every step has succeeded.
constexpr int kCW = LevelData::CHUNK_W, kCH = LevelData::CHUNK_H;
// Chunks the source form can name: whole chunk columns inside the grid.
constexpr int kCols = LevelData::WIDTH / kCW;
constexpr int kRows = LevelData::HEIGHT / kCH;

// Characters a legend entry or mark may use on a map; ' ' and '.' stay the empty tile.
const std::string kPool =
    "#=%@&*+~-:;!?$^ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789()[]{}<>/\\|,'\"`_";

// Tile id, colour and extra bits of one tile, packed for use as a key.
int specAt(const LevelData& l, int x, int y) { return l.get(x, y) << 8 | l.getExtra(x, y); }

// The low byte holds the colour in its lower half and the extra bits in its upper half, with the
// id above them. Spec 1299 is 5 * 256 + 1 * 16 + 3 and gives "5 3 xray"; with bits 5 in place of 1
// the text ends in "bits 5".
std::string specText(int spec) {
    int id = spec >> 8, colour = spec & 15, bits = (spec >> 4) & 15;
    std::string s = std::to_string(id) + " " + std::to_string(colour);
    if (bits == 1) s += " xray";
    else if (bits) s += " bits " + std::to_string(bits);
    return s;
}

struct Rect { int cx, cy, w, h; };

class Decompiler {
public:
    Decompiler(const LevelData& level, const std::string& prefix) : l_(level), prefix_(prefix) {}

    bool run(std::string& text, std::string& error) {
        // Places come before chunks because a chunk that holds a place counts as used even when
        // all its tiles are empty.
        if (!collectPlaces(error) || !markUsedChunks(error)) return false;
        cutRooms();
        chooseGlobalLegend();
        std::string out = "# Decompiled from a level file.\n";
        for (const auto& [spec, c] : global_) out += std::string("tile ") + c + " " + specText(spec) + "\n";
        for (const Rect& r : rooms_)
            if (!writeRoom(r, out, error)) return false;
        for (unsigned i = 0; i < l_.getTriggerNumber(); ++i) {
            Trigger t = l_.getTriggerAtPosition(i);
            out += "link " + markName(t.x1, t.y1) + " " + markName(t.x2, t.y2) + "\n";
        }
        for (const auto& [pos, name] : saves_) out += "save " + markName(pos.first, pos.second) + " " + name + "\n";
        text = out;
        return true;
    }

private:
    using Pos = std::pair<int, int>;

    // The division behind kCols drops a partial last column. With a width of 1024 and chunks 15
    // wide, 68 columns end at tile 1019, so tiles 1020 to 1023 belong to no room.
    static bool inNamedChunks(int x, int y) { return x >= 0 && y >= 0 && x < kCols * kCW && y < kRows * kCH; }

    bool collectPlaces(std::string& error) {
        sf::Vector2i s = l_.getPlayerStart();
        if (s.x < 0 || s.y < 0) return fail(error, "the world has no player start");
        start_ = {s.x, s.y};
        // A set, so a tile that is start, trigger end and save point at once still gets a single
        // mark.
        places_.insert(start_);
        for (unsigned i = 0; i < l_.getTriggerNumber(); ++i) {
            Trigger t = l_.getTriggerAtPosition(i);
            places_.insert({t.x1, t.y1});
            places_.insert({t.x2, t.y2});
        }
        // An unnamed record is skipped before its position is noted, so it does not hide a named
        // one at the same place.
        std::set<Pos> savedAt;
        for (unsigned i = 0; i < l_.getSavePointCount(); ++i) {
            sf::Vector2i p = l_.getSavePointPositionFromIndex(i);
            std::string name = l_.getSavePointNameFromIndex(i);
            // Setting a save point with an empty name deletes it, and one place holds one name:
            // such records cannot come back from any source.
            if (name.empty() || !savedAt.insert({p.x, p.y}).second) continue;
            saves_.push_back({{p.x, p.y}, name});
            places_.insert({p.x, p.y});
        }
        // The later steps divide these positions into chunk indexes without checking them again.
        // The check also means that each place falls inside some room and so has a mark name when
        // the links are written.
        for (const Pos& p : places_)
            if (!inNamedChunks(p.first, p.second))
                return fail(error, "a start, trigger end or save point lies outside the chunks a source can hold");
        return true;
    }

    bool markUsedChunks(std::string& error) {
        used_.assign(kCols * kRows, false);
        for (int y = 0; y < LevelData::HEIGHT; ++y)
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                // Zero means id, colour and extra bits are all zero. A tile of id 0 with a colour
                // still keeps its chunk.
                if (specAt(l_, x, y) == 0) continue;
                if (!inNamedChunks(x, y)) return fail(error, "tiles beyond the last whole chunk column");
                used_[(y / kCH) * kCols + x / kCW] = true;
            }
        // The bounds here are chunk positions, yet they run over the full width and height, so
        // that a view id set off the chunk grid is reported instead of being dropped silently.
        for (int cy = 0; cy < LevelData::HEIGHT; ++cy)
            for (int cx = 0; cx < LevelData::WIDTH; ++cx) {
                if (l_.getViewID(cx, cy) == LevelData::NO_VIEW) continue;
                if (cx >= kCols || cy >= kRows) return fail(error, "view ids beyond the chunks of the grid");
                used_[cy * kCols + cx] = true;
            }
        for (const Pos& p : places_) used_[(p.second / kCH) * kCols + p.first / kCW] = true;
        return true;
    }

    // Rectangles of chunks of one view id, each grown right and then down from its first chunk.
    void cutRooms() {
        std::vector<bool> taken(kCols * kRows, false);
        // The bounds tests must stay first: they stop the growing loops at the grid's edge before
        // used_ and taken are indexed.
        auto free = [&](int cx, int cy, int view) {
            return cx < kCols && cy < kRows && used_[cy * kCols + cx] && !taken[cy * kCols + cx] &&
                   l_.getViewID(cx, cy) == view;
        };
        for (int cy = 0; cy < kRows; ++cy)
            for (int cx = 0; cx < kCols; ++cx) {
                int view = l_.getViewID(cx, cy);
                if (!free(cx, cy, view)) continue;
                int w = 1, h = 1;
                while (free(cx + w, cy, view)) ++w;
                // A row is added only when it is free over the whole width. If chunks (0,0), (1,0)
                // and (0,1) share a view and (1,1) is unused, the result is one room of 2 by 1 and
                // one of 1 by 1.
                for (bool grow = true; grow;) {
                    for (int i = 0; i < w; ++i) grow = grow && free(cx + i, cy + h, view);
                    if (grow) ++h;
                }
                for (int j = 0; j < h; ++j)
                    for (int i = 0; i < w; ++i) taken[(cy + j) * kCols + cx + i] = true;
                addRoom({cx, cy, w, h});
            }
    }

    std::set<int> specsIn(const Rect& r) const {
        std::set<int> specs;
        for (int y = r.cy * kCH; y < (r.cy + r.h) * kCH; ++y)
            for (int x = r.cx * kCW; x < (r.cx + r.w) * kCW; ++x)
                if (specAt(l_, x, y) != 0) specs.insert(specAt(l_, x, y));
        return specs;
    }

    // A room whose tiles need more characters than there are is cut into single chunks.
    void addRoom(const Rect& r) {
        // The pool has 93 characters. The global legend takes at most 31 and a room of several
        // chunks passes here with at most 46 tiles and marks, 77 together, so only single chunks
        // can run out.
        if ((r.w > 1 || r.h > 1) && specsIn(r).size() + placesIn(r) > kPool.size() / 2) {
            for (int j = 0; j < r.h; ++j)
                for (int i = 0; i < r.w; ++i) rooms_.push_back({r.cx + i, r.cy + j, 1, 1});
            return;
        }
        rooms_.push_back(r);
    }

    size_t placesIn(const Rect& r) const {
        size_t n = 0;
        for (const Pos& p : places_)
            if (p.first / kCW >= r.cx && p.first / kCW < r.cx + r.w && p.second / kCH >= r.cy &&
                p.second / kCH < r.cy + r.h)
                ++n;
        return n;
    }

    // Tiles found in more than one room get a character for the whole world, most used first.
    void chooseGlobalLegend() {
        std::map<int, int> rooms, tiles;
        for (const Rect& r : rooms_)
            for (int spec : specsIn(r)) ++rooms[spec];
        for (int y = 0; y < kRows * kCH; ++y)
            for (int x = 0; x < kCols * kCW; ++x)
                if (specAt(l_, x, y)) ++tiles[specAt(l_, x, y)];
        // The count is stored negated so that a plain ascending sort puts the most used tile
        // first; equal counts are ordered by spec.
        std::vector<std::pair<int, int>> shared;
        for (const auto& [spec, n] : rooms)
            if (n > 1) shared.push_back({-tiles[spec], spec});
        std::sort(shared.begin(), shared.end());
        // Stopping at a third of the pool leaves the rest for the marks and local tiles of each
        // room.
        for (size_t i = 0; i < shared.size() && i < kPool.size() / 3; ++i) global_[shared[i].second] = kPool[i];
    }

    std::string roomName(const Rect& r) const {
        return prefix_ + "_" + std::to_string(r.cx) + "_" + std::to_string(r.cy);
    }

    // Throws when the place has no mark yet, so call it only after all rooms are written.
    std::string markName(int x, int y) const { return markNames_.at({x, y}); }

    bool writeRoom(const Rect& r, std::string& out, std::string& error) {
        std::set<char> usedChars;
        // Global characters are reserved even if this room does not use them, because the compiler
        // looks at marks and local entries before the global legend.
        for (const auto& g : global_) usedChars.insert(g.second);
        size_t next = 0;
        auto freshChar = [&]() -> char {
            while (next < kPool.size() && usedChars.count(kPool[next])) ++next;
            // Zero stands for an exhausted pool.
            if (next == kPool.size()) return 0;
            usedChars.insert(kPool[next]);
            return kPool[next];
        };
        std::string head = "room " + roomName(r) + " " + std::to_string(r.cx) + " " + std::to_string(r.cy) + " " +
                           std::to_string(r.w) + " " + std::to_string(r.h) + " " +
                           std::to_string(l_.getViewID(r.cx, r.cy)) + "\n";
        std::map<Pos, char> marks;
        std::string markLines;
        // Marks take their characters before the local tiles do: a tile without a character can
        // become a 'put' line, but a place without a mark could not be named by links and saves.
        for (const Pos& p : places_) {
            if (p.first / kCW < r.cx || p.first / kCW >= r.cx + r.w || p.second / kCH < r.cy ||
                p.second / kCH >= r.cy + r.h)
                continue;
            char c = freshChar();
            if (!c) return fail(error, "room " + roomName(r) + " needs more characters than a map has");
            marks[p] = c;
            markNames_[p] = roomName(r) + "." + std::string(1, c);
            // The mark's character replaces the tile's own on the map, so the mark line has to
            // carry the tile too.
            markLines += std::string("mark ") + c + " " + specText(specAt(l_, p.first, p.second)) +
                         (p == start_ ? " start" : "") + "\n";
        }
        std::map<int, char> local;
        std::string legendLines;
        std::string map, puts;
        for (int y = r.cy * kCH; y < (r.cy + r.h) * kCH; ++y) {
            std::string row;
            for (int x = r.cx * kCW; x < (r.cx + r.w) * kCW; ++x) {
                auto m = marks.find({x, y});
                int spec = specAt(l_, x, y);
                // Stays '.' for a tile that ends up as a 'put' line; that line fills the hole
                // after the map is read.
                char c = '.';
                if (m != marks.end()) c = m->second;
                else if (spec == 0) c = '.';
                else if (global_.count(spec)) c = global_[spec];
                else if (local.count(spec)) c = local[spec];
                else if (char fresh = freshChar()) {
                    c = local[spec] = fresh;
                    legendLines += std::string("tile ") + c + " " + specText(spec) + "\n";
                } else {
                    // Out of characters: the tile follows the room as a line of its own.
                    puts += "put " + std::to_string(x) + " " + std::to_string(y) + " " + specText(spec) + "\n";
                }
                row += c;
            }
            while (!row.empty() && row.back() == '.') row.pop_back();
            if (row == "end") row += '.';  // a map row never reads as the end of the room
            map += row + "\n";
        }
        // Legend and marks precede the map because the compiler resolves map characters as it
        // reads each row, and the puts follow "end" because it refuses them inside a room.
        out += "\n" + head + legendLines + markLines + "map\n" + map + "end\n" + puts;
        return true;
    }

    static bool fail(std::string& error, const std::string& what) {
        error = what;
        return false;
    }

    const LevelData& l_;
    std::string prefix_;
    Pos start_;
    std::set<Pos> places_;                          // positions that need a mark
    std::vector<std::pair<Pos, std::string>> saves_;  // in the world's order
    std::vector<bool> used_;
    std::vector<Rect> rooms_;
    std::map<int, char> global_;
    std::map<Pos, std::string> markNames_;
};

}  // namespace

// The prefix becomes part of the room names and must hold no blanks, since the compiler splits
// directives at blanks.
bool decompileWorld(const LevelData& level, const std::string& prefix, std::string& text, std::string& error) {
    return Decompiler(level, prefix).run(text, error);
}
