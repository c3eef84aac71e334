/*
 * Reads picture source text line by line and draws the pictures into memory. parseArtSource keeps
 * at most one picture open: a '[' header closes the one before and opens the next, and the '!'
 * commands and pixel rows after it draw into the open picture in file order. A picture enters the
 * set only when it is closed and has passed its scale check, so 'use' can copy from finished
 * pictures but not from the one being drawn. The first error ends the reading with a file and line
 * in the message; pictures stored before it stay in the set.
 */
#include "ArtSource.h"

#include <sstream>
#include <vector>

#include "Generators.h"

namespace art {

namespace {

// `colour` marks the characters refused when art must be grey. Black 'k' and the fully transparent
// ',' are not marked, so sheet pictures may use both.
struct CharColour {
    char c;
    Rgba rgba;
    bool colour;
};

// White and four shades for the tinted sheet; a few colours for the editor icons and the logo.
const CharColour kPalette[] = {
    {'#', {255, 255, 255, 255}, false}, {'=', {204, 204, 204, 255}, false},
    {'+', {153, 153, 153, 255}, false}, {'-', {102, 102, 102, 255}, false},
    {'k', {0, 0, 0, 255}, false},       {',', {0, 0, 0, 0}, false},
    {'r', {224, 56, 48, 255}, true},    {'o', {240, 144, 32, 255}, true},
    {'y', {248, 216, 48, 255}, true},   {'g', {72, 192, 72, 255}, true},
    {'c', {64, 208, 232, 255}, true},   {'b', {56, 104, 224, 255}, true},
    {'m', {200, 88, 208, 255}, true},   {'n', {128, 80, 40, 255}, true},
};

std::string where(const std::string& file, int line) { return file + ":" + std::to_string(line) + ": "; }

// The whole string must be a number: for "16a" stoi stops at position 2 of 3, so the result is
// false although `v` has already become 16. Text that is no number, or one too large for an int,
// throws inside stoi and leaves `v` alone.
bool parseInt(const std::string& s, int& v) {
    if (s.empty()) return false;
    size_t pos = 0;
    try {
        v = std::stoi(s, &pos);
    } catch (...) {
        return false;
    }
    return pos == s.size();
}

// "[name]", "[name 16x16]", "[name 16x16 at 0,16]", each optionally followed by "scale N".
bool parseHeader(const std::string& line, const SizeLookup& sizeOf, Picture& pic, std::string& err) {
    // Whatever follows the ']' on the line is ignored.
    size_t close = line.find(']');
    if (close == std::string::npos) {
        err = "header without ']'";
        return false;
    }
    std::istringstream f(line.substr(1, close - 1));
    std::vector<std::string> t;
    for (std::string w; f >> w;) t.push_back(w);
    if (t.empty()) {
        err = "header without a name";
        return false;
    }
    // The scale is taken off the end first, so that what remains is one, two or four words whether
    // or not it was given: "[a 16x16 at 0,16 scale 2]" shrinks from six words to four. Asking for
    // at least three words keeps a picture that is itself named "scale" from losing its name.
    int scale = 1;
    if (t.size() >= 3 && t[t.size() - 2] == "scale") {
        if (!parseInt(t.back(), scale) || scale < 1 || scale > 16) {
            err = "bad scale '" + t.back() + "'";
            return false;
        }
        t.resize(t.size() - 2);
    }
    const std::string& name = t[0];
    std::string size = t.size() > 1 ? t[1] : "", at = t.size() > 2 ? t[2] : "", pos = t.size() > 3 ? t[3] : "";
    // Three words would be an "at" without its position.
    if (t.size() == 3 || t.size() > 4) {
        err = "expected '[name]', '[name WxH]' or '[name WxH at X,Y]', each with an optional 'scale N'";
        return false;
    }
    // A size in the header wins over the lookup. With an empty `sizeOf` the header has to name
    // one.
    int w = 0, h = 0;
    if (!size.empty()) {
        size_t x = size.find('x');
        if (x == std::string::npos || !parseInt(size.substr(0, x), w) || !parseInt(size.substr(x + 1), h) ||
            w < 1 || h < 1 || w > 4096 || h > 4096) {
            err = "bad size '" + size + "'";
            return false;
        }
    } else if (!sizeOf || !sizeOf(name, w, h)) {
        err = "picture " + name + " has no size and no block in the sheet map";
        return false;
    }
    // The header gives the size in final pixels, not in design pixels, so it has to divide evenly:
    // 24x16 works at scale 4 but not at scale 3.
    if (w % scale != 0 || h % scale != 0) {
        err = name + " (" + std::to_string(w) + "x" + std::to_string(h) + ") cannot be drawn at scale " +
              std::to_string(scale);
        return false;
    }
    // The caller passes the same Picture for every header, so it is replaced as a whole here and
    // no pixels of the previous picture survive.
    pic = Picture(name, w, h);
    pic.scale = scale;
    if (!at.empty()) {
        size_t comma = pos.find(',');
        if (at != "at" || comma == std::string::npos || !parseInt(pos.substr(0, comma), pic.x) ||
            !parseInt(pos.substr(comma + 1), pic.y)) {
            err = "expected 'at X,Y' after the size";
            return false;
        }
        pic.placed = true;
    }
    return true;
}

// A picture drawn at scale N stands for a design N times smaller, so it must consist of aligned
// N x N blocks of one colour; a stray pixel would break the game's single pixel size. Names the
// first pixel that differs from its block.
bool checkScale(const Picture& pic, std::string& err) {
    const int s = pic.scale;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& a = pic.at(x, y);
            // The top left pixel of the block stands for all of it: at scale 2, pixel (5, 3) is
            // compared with (4, 2). At scale 1 each pixel meets itself and the check passes.
            const Rgba& b = pic.at(x - x % s, y - y % s);
            if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) {
                err = pic.name + " is declared at scale " + std::to_string(s) + " but pixel " + std::to_string(x) +
                      "," + std::to_string(y) + " breaks its " + std::to_string(s) + "x" + std::to_string(s) +
                      " block";
                return false;
            }
        }
    return true;
}

std::vector<std::string> words(const std::string& s) {
    std::istringstream f(s);
    std::vector<std::string> out;
    for (std::string w; f >> w;) out.push_back(w);
    return out;
}

}  // namespace

// For '.' the result is true but `out` is not written, so a caller has to test `keep` before using
// the colour.
bool pixelForChar(char c, Rgba& out, bool& keep, bool& isColour) {
    keep = (c == '.');
    isColour = false;
    if (keep) return true;
    for (const CharColour& p : kPalette)
        if (p.c == c) {
            out = p.rgba;
            isColour = p.colour;
            return true;
        }
    return false;
}

bool parseArtSource(std::istream& in, const std::string& file, const SizeLookup& sizeOf, bool greyOnly,
                    SourceSet& set, std::string& error) {
    Picture cur;
    bool open = false;
    // `row` counts the pixel rows since the header or the last "!at", and the origin is where the
    // first of them starts.
    int originX = 0, originY = 0, row = 0;
    std::string line;
    int lineNo = 0, headerLine = 0;
    std::string scaleError;
    // Closes the open picture and stores it if its scale holds. With no picture open it succeeds
    // and does nothing, which covers the first header and an empty file.
    auto finish = [&]() {
        bool ok = !open || checkScale(cur, scaleError);
        if (open && ok) set.pictures[cur.name] = cur;
        open = false;
        return ok;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        // A blank line does not count as a pixel row; a row that changes nothing has to be written
        // out in '.' characters.
        if (line.empty() || line[0] == ';') continue;
        std::string err;
        if (line[0] == '[') {
            // Has to come before parseHeader, which overwrites `cur`.
            if (!finish()) {
                error = where(file, headerLine) + scaleError;
                return false;
            }
            // A scale error shows only when the picture is closed, so the header's line is
            // remembered for the message.
            headerLine = lineNo;
            if (!parseHeader(line, sizeOf, cur, err)) {
                error = where(file, lineNo) + err;
                return false;
            }
            // The set may already hold pictures from files read earlier, so a name repeated across
            // files is caught too.
            if (set.pictures.count(cur.name)) {
                error = where(file, lineNo) + "picture " + cur.name + " defined twice";
                return false;
            }
            open = true;
            originX = originY = row = 0;
            continue;
        }
        if (!open) {
            error = where(file, lineNo) + "pixels or a command before the first [picture] header";
            return false;
        }
        if (line[0] == '!') {
            std::vector<std::string> w = words(line.substr(1));
            if (w.empty()) {
                error = where(file, lineNo) + "empty command";
                return false;
            }
            // Moves the origin for the rows that follow: after "!at 4,8" the next row starts at x
            // 4, y 8 and the one after it at y 9.
            if (w[0] == "at" && w.size() == 3 && parseInt(w[1], originX) && parseInt(w[2], originY)) {
                row = 0;
            } else if (w[0] == "use" && w.size() >= 2) {
                auto it = set.pictures.find(w[1]);
                if (it == set.pictures.end()) {
                    error = where(file, lineNo) + "'use' of " + w[1] + ", which is not defined above";
                    return false;
                }
                int dx = 0, dy = 0;
                bool fh = false, fv = false;
                size_t k = 2;
                // The offset is optional, and both numbers must parse to count as one. In "!use a
                // flip-h flip-v" neither does, so k stays 2 and both words are read as options.
                if (w.size() >= 4 && parseInt(w[2], dx) && parseInt(w[3], dy)) k = 4;
                for (; k < w.size(); ++k) {
                    if (w[k] == "flip-h") fh = true;
                    else if (w[k] == "flip-v") fv = true;
                    else {
                        error = where(file, lineNo) + "unknown 'use' option " + w[k];
                        return false;
                    }
                }
                blit(cur, it->second, dx, dy, fh, fv);
            } else if (w[0] == "gen" && w.size() >= 2) {
                GenParams params;
                for (size_t k = 2; k < w.size(); ++k) {
                    // Only the first '=' splits, so a value may contain more of them. A key given
                    // twice keeps its last value.
                    size_t eq = w[k].find('=');
                    if (eq == std::string::npos) {
                        error = where(file, lineNo) + "generator parameter without '=': " + w[k];
                        return false;
                    }
                    params[w[k].substr(0, eq)] = w[k].substr(eq + 1);
                }
                if (!runGenerator(w[1], params, cur, err)) {
                    error = where(file, lineNo) + err;
                    return false;
                }
            } else {
                error = where(file, lineNo) + "unknown or malformed command '" + line + "'";
                return false;
            }
            continue;
        }
        int y = originY + row++;
        // A row drawn from the left edge must span the whole picture, which catches a dropped pixel.
        bool wrongWidth = originX == 0 ? int(line.size()) != cur.w : originX + int(line.size()) > cur.w;
        // Rows that start further right may end early but not run over: in a picture 16 wide with
        // originX 4, up to 12 characters fit.
        if (y >= cur.h || wrongWidth) {
            error = where(file, lineNo) + "row does not fit in " + cur.name + " (" + std::to_string(cur.w) + "x" +
                    std::to_string(cur.h) + ")";
            return false;
        }
        for (size_t i = 0; i < line.size(); ++i) {
            Rgba c;
            bool keep = false, colour = false;
            if (!pixelForChar(line[i], c, keep, colour)) {
                error = where(file, lineNo) + "unknown pixel character '" + std::string(1, line[i]) + "'";
                return false;
            }
            if (colour && greyOnly) {
                error = where(file, lineNo) + "colour character in a sheet picture (sheet art must be grey)";
                return false;
            }
            // Skipping '.' lets rows retouch what an earlier "use" or "gen" drew.
            if (!keep) cur.at(originX + int(i), y) = c;
        }
    }
    // No header follows the last picture, so it is closed and checked here.
    if (!finish()) {
        error = where(file, headerLine) + scaleError;
        return false;
    }
    return true;
}

}  // namespace art
