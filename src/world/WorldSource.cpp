// Compiler of the world text form (see WorldSource.h and assets/world/README.md).
#include "world/WorldSource.h"

#include "world/LevelData.h"
#include "world/TileTraits.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Reads world text line by line and writes tiles, view ids, triggers and save points straight into
// a LevelData. Outside a map a line is split into words and handled as a directive; inside a map
// it is taken raw as one row of tiles. Legend entries and marks must stand before the map that
// uses them, while links and save lines are kept until the end, so they may name marks of any
// room. The first fault stops the work with its line number, which the function for several files
// turns into a file name and a line in that file.
constexpr int kChunkW = LevelData::CHUNK_W;
constexpr int kChunkH = LevelData::CHUNK_H;
constexpr int kChunkCols = LevelData::WIDTH / kChunkW;  // chunk columns that lie over the grid
constexpr int kChunkRows = LevelData::HEIGHT / kChunkH;

struct TileSpec {
    int id = 0;
    int colour = 0;
    int bits = 0;  // the four extra bits; bit 0 (xray) makes the tile vanish in x-ray sight
};

struct Mark {
    TileSpec tile;
    std::string saveName;
    bool start = false;
};

struct Position { int x = -1, y = -1; };

// Also used for 'save' lines, with the name in b. The line number is kept so that a fault found
// after the last line still points to the right one.
struct Link { std::string a, b; int line; };

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Accepts only a whole decimal number within lo to hi, both included: "12x" is refused. A number
// too big for long comes back from strtol as its largest or smallest value and fails the range
// test. On failure out is unchanged.
bool toInt(const std::string& s, int lo, int hi, int& out) {
    // Without this test an empty string would pass as 0, because strtol would stop at its
    // terminating zero at once.
    if (s.empty()) return false;
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (*end != '\0' || v < lo || v > hi) return false;
    out = static_cast<int>(v);
    return true;
}

// Compiles one text per object: the legend, mark positions and used chunks are not reset between
// runs.
class Compiler {
public:
    Compiler(LevelData& level, WorldSummary& summary) : level_(level), summary_(summary) {}

    bool run(const std::string& text) {
        // A directive can redefine '.', but not the blank, since words never contain one. Short
        // map rows are padded with blanks and so end in empty tiles.
        legend_[' '] = TileSpec{};
        legend_['.'] = TileSpec{};
        std::istringstream in(text);
        std::string line;
        while (std::getline(in, line)) {
            ++lineNo_;
            // With Windows line ends the '\r' would otherwise count as one more map character.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Rows skip the word splitting and the '#' test: in a map blanks hold their place and
            // '#' is an ordinary legend character.
            if (inMap_) {
                if (!mapLine(line)) return false;
                continue;
            }
            std::vector<std::string> w = words(line);
            if (w.empty() || w[0][0] == '#') continue;
            if (!directive(w, line)) return false;
        }
        // This also catches a text that stops in the middle of a map, as a map is open only inside
        // a room.
        if (inRoom_) return fail("room '" + room_ + "' has no 'end'");
        return finish();
    }

    std::string error;

private:
    bool fail(const std::string& what) {
        error = "line " + std::to_string(lineNo_) + ": " + what;
        return false;
    }

    // Reads from word `from` on and sets next to the first word it did not use, leaving the caller
    // to judge the rest. A lone "bits" with no number after it is not used, so the callers report
    // it as unexpected.
    bool tileSpec(const std::vector<std::string>& w, size_t from, TileSpec& spec, size_t& next) {
        if (w.size() < from + 2) return fail("expected a tile id and a colour");
        if (!toInt(w[from], 0, 255, spec.id)) return fail("bad tile id '" + w[from] + "'");
        if (!toInt(w[from + 1], 0, 15, spec.colour)) return fail("bad colour '" + w[from + 1] + "'");
        next = from + 2;
        spec.bits = 0;
        if (next < w.size() && w[next] == "xray") { spec.bits = 1; ++next; }
        else if (next + 1 < w.size() && w[next] == "bits") {
            if (!toInt(w[next + 1], 0, 15, spec.bits)) return fail("bad extra bits '" + w[next + 1] + "'");
            next += 2;
        }
        return true;
    }

    bool directive(const std::vector<std::string>& w, const std::string& line) {
        const std::string& d = w[0];
        if (d == "tile") {
            if (w.size() < 2 || w[1].size() != 1) return fail("'tile' needs one character");
            // Inside a room the entry goes to the local legend and lasts until the next room
            // begins; outside, it holds for all the text that follows.
            TileSpec spec;
            size_t next;
            if (!tileSpec(w, 2, spec, next)) return false;
            if (next != w.size()) return fail("unexpected '" + w[next] + "'");
            (inRoom_ ? local_ : legend_)[w[1][0]] = spec;
            return true;
        }
        if (d == "room") return beginRoom(w);
        if (d == "mark") return mark(w, line);
        if (d == "map") {
            if (!inRoom_) return fail("'map' outside a room");
            inMap_ = true;
            rowsRead_ = 0;
            return true;
        }
        if (d == "end") return endRoom();
        if (d == "put") {
            // put X Y ID COLOUR [xray | bits N]: one tile, for rooms with more kinds of tile
            // than a map has characters.
            if (inRoom_) return fail("'put' inside a room");
            int x, y;
            // X and Y are tiles of the whole world, not of a room.
            if (w.size() < 5 || !toInt(w[1], 0, kChunkCols * kChunkW - 1, x) || !toInt(w[2], 0, kChunkRows * kChunkH - 1, y))
                return fail("'put X Y ID COLOUR' expected");
            TileSpec spec;
            size_t next;
            if (!tileSpec(w, 3, spec, next)) return false;
            if (next != w.size()) return fail("unexpected '" + w[next] + "'");
            place(x, y, spec);
            return true;
        }
        if (d == "save") {
            // save ROOM.C NAME: a save point at a mark, set after every room in the order of
            // these lines (the decompiler keeps a file's save point order this way).
            if (w.size() < 3) return fail("'save' needs a mark ROOM.MARK and a name");
            // The name is cut from the raw line to keep its inner blanks. In "save a_0_0.# Old
            // well" the mark starts at 5 and is 7 long, so the name starts at 5 + 7 + 1 = 13.
            size_t at = line.find(w[1]) + w[1].size() + 1;
            std::string name = line.substr(at);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            saves_.push_back({w[1], name, lineNo_});
            return true;
        }
        if (d == "link") {
            if (w.size() != 3) return fail("'link' needs two ends ROOM.MARK");
            links_.push_back({w[1], w[2], lineNo_});
            return true;
        }
        return fail("unknown directive '" + d + "'");
    }

    bool beginRoom(const std::vector<std::string>& w) {
        if (inRoom_) return fail("room inside room");
        if (w.size() != 7) return fail("'room NAME CX CY W H VIEW' expected");
        room_ = w[1];
        if (roomsSeen_.count(room_)) return fail("room '" + room_ + "' defined twice");
        if (!toInt(w[2], 0, kChunkCols - 1, cx_) || !toInt(w[3], 0, kChunkRows - 1, cy_) ||
            !toInt(w[4], 1, kChunkCols, cw_) || !toInt(w[5], 1, kChunkRows, ch_) ||
            !toInt(w[6], 0, 255, view_))
            return fail("bad room geometry or view id");
        // Position and size can each be in range and still reach too far together: with 68 chunk
        // columns, column 67 and width 2 make 69.
        if (cx_ + cw_ > kChunkCols || cy_ + ch_ > kChunkRows) return fail("room leaves the world");
        for (int y = cy_; y < cy_ + ch_; ++y)
            for (int x = cx_; x < cx_ + cw_; ++x)
                if (!chunksUsed_.insert({x, y}).second)
                    return fail("room '" + room_ + "' overlaps another room");
        roomsSeen_.insert(room_);
        inRoom_ = true;
        // Only the legend and marks of the room are dropped. Mark positions stay for the links,
        // under keys that begin with the room's name, which is why a name may not be used twice.
        local_.clear();
        marks_.clear();
        return true;
    }

    bool mark(const std::vector<std::string>& w, const std::string& line) {
        if (!inRoom_) return fail("'mark' outside a room");
        if (w.size() < 2 || w[1].size() != 1) return fail("'mark' needs one character");
        Mark m;
        size_t next;
        if (!tileSpec(w, 2, m.tile, next)) return false;
        // "start" may come before "save" but not after it, because the save name takes the rest of
        // the line.
        while (next < w.size()) {
            if (w[next] == "start") { m.start = true; ++next; continue; }
            if (w[next] == "save") {
                // The name is the rest of the line after the word "save".
                size_t at = line.find(" save ");
                if (at == std::string::npos || next + 1 >= w.size()) return fail("'save' needs a name");
                m.saveName = line.substr(at + 6);
                while (!m.saveName.empty() && m.saveName.back() == ' ') m.saveName.pop_back();
                break;
            }
            return fail("unexpected '" + w[next] + "'");
        }
        // Nothing is placed yet; the map row that holds the character does that. A second mark
        // with the same character in this room replaces the first.
        marks_[w[1][0]] = m;
        return true;
    }

    bool mapLine(const std::string& line) {
        // Tested before anything else, so a row can never consist of just "end"; a trailing '.' or
        // blank makes it an ordinary row.
        if (line == "end") return fail("map of room '" + room_ + "' is shorter than " +
                                       std::to_string(ch_ * kChunkH) + " rows");
        if (static_cast<int>(line.size()) > cw_ * kChunkW)
            return fail("map row longer than " + std::to_string(cw_ * kChunkW) + " characters");
        // With chunks 8 rows high, a room at chunk row 5 puts its fourth row (rowsRead_ 3) at tile
        // row 5 * 8 + 3 = 43.
        int ty = cy_ * kChunkH + rowsRead_;
        for (int i = 0; i < cw_ * kChunkW; ++i) {
            char c = i < static_cast<int>(line.size()) ? line[i] : ' ';
            int tx = cx_ * kChunkW + i;
            auto m = marks_.find(c);
            TileSpec spec;
            // Marks win over the room's own legend, and that wins over the shared one.
            if (m != marks_.end()) {
                std::string key = room_ + "." + std::string(1, c);
                // A link end must mean one tile, so a mark may stand on the map only once.
                if (markPos_.count(key)) return fail("mark '" + std::string(1, c) + "' used twice");
                markPos_[key] = {tx, ty};
                spec = m->second.tile;
                if (!m->second.saveName.empty()) {
                    // Set while the map is read, so these save points come before those of the
                    // 'save' lines.
                    level_.setSavePoint(tx, ty, m->second.saveName);
                    ++summary_.savePoints;
                }
                if (m->second.start) {
                    if (haveStart_) return fail("a second player start");
                    level_.setPlayerStart(tx, ty);
                    haveStart_ = true;
                }
            } else if (local_.count(c)) {
                spec = local_[c];
            } else if (legend_.count(c)) {
                spec = legend_[c];
            } else {
                return fail(std::string("character '") + c + "' is not in the legend");
            }
            place(tx, ty, spec);
        }
        // The map closes itself after its last row; the "end" that follows is read as a directive.
        if (++rowsRead_ == ch_ * kChunkH) inMap_ = false;
        return true;
    }

    // Bits are only set, none are cleared, and the item counts only grow. It therefore counts on
    // each tile being filled once, with 'put' used for tiles the map left empty.
    void place(int x, int y, const TileSpec& spec) {
        level_.set(x, y, static_cast<unsigned char>(spec.id));
        level_.setColor(x, y, static_cast<unsigned char>(spec.colour));
        for (int bit = 0; bit < 4; ++bit)
            if (spec.bits & (1 << bit)) level_.setExtraBit(x, y, bit, 1);
        switch (tileTraits(static_cast<unsigned char>(spec.id)).item) {
            case TileItem::Green: ++summary_.green; break;
            case TileItem::Red: ++summary_.red; break;
            case TileItem::Orb: ++summary_.orbs; break;
            default: break;
        }
    }

    bool endRoom() {
        if (!inRoom_) return fail("'end' outside a room");
        // A started map must be full before directives are read again, so a wrong count here means
        // that no map was given.
        if (rowsRead_ != ch_ * kChunkH) return fail("room '" + room_ + "' has no map");
        // A mark missing from the map has no position, and one declared after the map fails here
        // too.
        for (const auto& m : marks_)
            if (!markPos_.count(room_ + "." + std::string(1, m.first)))
                return fail("mark '" + std::string(1, m.first) + "' of room '" + room_ +
                            "' is not on its map");
        for (int y = cy_; y < cy_ + ch_; ++y)
            for (int x = cx_; x < cx_ + cw_; ++x) level_.setViewID(x, y, static_cast<unsigned char>(view_));
        ++summary_.rooms;
        inRoom_ = false;
        // Without this reset a following room of the same height could end without a map and still
        // pass the row test.
        rowsRead_ = 0;
        return true;
    }

    bool finish() {
        for (const Link& l : links_) {
            // Faults now name the line of the link, not the last line read.
            lineNo_ = l.line;
            auto a = markPos_.find(l.a);
            auto b = markPos_.find(l.b);
            if (a == markPos_.end()) return fail("unknown mark '" + l.a + "'");
            if (b == markPos_.end()) return fail("unknown mark '" + l.b + "'");
            level_.addTrigger(a->second.x, a->second.y, b->second.x, b->second.y);
            ++summary_.triggers;
        }
        // Handled in the order of their lines, which keeps the order of the save points.
        for (const Link& sv : saves_) {
            lineNo_ = sv.line;
            auto a = markPos_.find(sv.a);
            if (a == markPos_.end()) return fail("unknown mark '" + sv.a + "'");
            level_.setSavePoint(a->second.x, a->second.y, sv.b);
            ++summary_.savePoints;
        }
        if (!haveStart_) return fail("the world has no player start");
        return true;
    }

    LevelData& level_;
    WorldSummary& summary_;
    std::map<char, TileSpec> legend_, local_;
    std::map<char, Mark> marks_;
    // Keyed "ROOM.C" and kept for the whole text, unlike marks_.
    std::map<std::string, Position> markPos_;
    std::set<std::pair<int, int>> chunksUsed_;
    std::set<std::string> roomsSeen_;
    std::vector<Link> links_;
    std::vector<Link> saves_;  // mark and name of each 'save' line
    std::string room_;
    // The room's position and size, counted in chunks.
    int cx_ = 0, cy_ = 0, cw_ = 0, ch_ = 0, view_ = 0;
    int lineNo_ = 0, rowsRead_ = 0;
    bool inRoom_ = false, inMap_ = false, haveStart_ = false;
};

}  // namespace

bool buildWorldFromSource(const std::string& text, LevelData& level, WorldSummary* summary,
                          std::string& error) {
    WorldSummary local;
    WorldSummary& s = summary ? *summary : local;
    // The compiler only adds to the counts, so they must start at zero. Passing null for the
    // summary is allowed.
    s = WorldSummary{};
    level.clear(0);
    Compiler compiler(level, s);
    // On failure the level keeps whatever was placed before the fault, so the caller should not
    // use it.
    if (!compiler.run(text)) {
        error = compiler.error;
        return false;
    }
    return true;
}

// Being one text, the files share their legend: an entry outside a room holds for later files too,
// so the order of the files matters.
bool buildWorldFromSources(const std::vector<WorldSourceFile>& files, LevelData& level,
                           WorldSummary* summary, std::string& error) {
    // The files are joined into one text; the line a fault names is mapped back to its file.
    std::string text;
    std::vector<std::pair<int, const WorldSourceFile*>> firstLines;
    int lines = 0;
    for (const WorldSourceFile& f : files) {
        firstLines.push_back({lines + 1, &f});
        text += f.text;
        // Keeps the last line of one file from running into the first of the next; the line count
        // below adds one for the same case.
        if (!f.text.empty() && f.text.back() != '\n') text += '\n';
        lines += static_cast<int>(std::count(f.text.begin(), f.text.end(), '\n'));
        if (!f.text.empty() && f.text.back() != '\n') ++lines;
    }
    if (buildWorldFromSource(text, level, summary, error)) return true;
    int line = 0;
    if (std::sscanf(error.c_str(), "line %d:", &line) == 1) {
        for (auto it = firstLines.rbegin(); it != firstLines.rend(); ++it) {
            if (line >= it->first) {
                error = it->second->name + " line " + std::to_string(line - it->first + 1) +
                        error.substr(error.find(':'));
                break;
            }
        }
    }
    return false;
}

bool readWorldSourceFolder(const std::string& folder, std::vector<WorldSourceFile>& files,
                           std::string& error) {
    namespace fs = std::filesystem;
    std::vector<fs::path> paths;
    std::error_code ec;
    // Looks only at the folder itself, not at folders inside it. Errors go to ec instead of being
    // thrown, so a missing folder ends in the message below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".world" && it->is_regular_file(ec)) paths.push_back(it->path());
    if (ec || paths.empty()) {
        error = "no world sources in " + folder;
        return false;
    }
    // Directory order is unspecified; sorting gives the same joined text, and so the same legend
    // and save order, on each run.
    std::sort(paths.begin(), paths.end());
    for (const fs::path& p : paths) {
        std::ifstream in(p, std::ios::binary);
        if (!in.is_open()) {
            error = "cannot read " + p.string();
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Files are appended, so the caller passes an empty list; after a failed read it still
        // holds the files read before.
        files.push_back({p.filename().string(), text.str()});
    }
    return true;
}
