#include "WorldMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "editor/TileLook.h"
#include "media/Colors.h"
#include "screens/SheetFont.h"
#include "world/LevelData.h"
#include "world/TileManager.h"
#include "world/WorldAreas.h"

namespace {

constexpr int kCell = 8;  // sheet pixels a tile

struct Box {
    int x, y, w, h;
    bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

sf::Color paletteColour(int i) {
    const unsigned char* c = COLORSTRUCT::data[i & 15];
    return sf::Color(c[0], c[1], c[2]);
}

// A colour lifted towards white, so that text in the dark palette colours reads on black.
sf::Color inkOf(sf::Color c) {
    auto ch = [](sf::Uint8 v) { return static_cast<sf::Uint8>(v + (255 - v) * 0.4f); };
    return sf::Color(ch(c.r), ch(c.g), ch(c.b));
}

sf::Color scaled(sf::Color c, float f) {
    auto ch = [f](sf::Uint8 v) { return static_cast<sf::Uint8>(std::min(255.0f, v * f)); };
    return sf::Color(ch(c.r), ch(c.g), ch(c.b));
}

// The world at the sheet's own size, one RGB triple per pixel, before it is scaled down.
class Canvas {
public:
    Canvas(int w, int h) : w(w), h(h), rgb(static_cast<std::size_t>(w) * h * 3, 0) {}
    void fill(int x0, int y0, int x1, int y1, sf::Color c) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) set(x, y, c.r, c.g, c.b);
    }
    // The sheet picture `rect`, multiplied by `tint` as the game draws it, over what lies there.
    void stamp(const sf::Image& sheet, const sf::IntRect& rect, int dx, int dy, sf::Color tint) {
        for (int v = 0; v < rect.height; ++v)
            for (int u = 0; u < rect.width; ++u) {
                const int x = dx + u, y = dy + v;
                if (x < 0 || y < 0 || x >= w || y >= h) continue;
                const sf::Color t = sheet.getPixel(unsigned(rect.left + u), unsigned(rect.top + v));
                if (t.a == 0) continue;
                const float a = t.a / 255.0f;
                unsigned char* p = at(x, y);
                p[0] = static_cast<unsigned char>(p[0] * (1 - a) + t.r * tint.r / 255.0f * a);
                p[1] = static_cast<unsigned char>(p[1] * (1 - a) + t.g * tint.g / 255.0f * a);
                p[2] = static_cast<unsigned char>(p[2] * (1 - a) + t.b * tint.b / 255.0f * a);
            }
    }
    // Scales the canvas down to `n` pixels a tile into `out` at row `top`; each output pixel is
    // the average of the canvas pixels it covers, parts of pixels counted by the part covered.
    void scaleInto(sf::Image& out, int n, int top) const {
        const int ow = w * n / kCell, oh = h * n / kCell;
        const double step = static_cast<double>(kCell) / n;
        for (int oy = 0; oy < oh; ++oy) {
            const double sy0 = oy * step, sy1 = sy0 + step;
            for (int ox = 0; ox < ow; ++ox) {
                const double sx0 = ox * step, sx1 = sx0 + step;
                double sum[3] = {0, 0, 0}, weight = 0;
                for (int y = int(sy0); y < std::min<double>(h, std::ceil(sy1)); ++y) {
                    const double wy = std::min<double>(y + 1, sy1) - std::max<double>(y, sy0);
                    for (int x = int(sx0); x < std::min<double>(w, std::ceil(sx1)); ++x) {
                        const double wgt = wy * (std::min<double>(x + 1, sx1) - std::max<double>(x, sx0));
                        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
                        for (int c = 0; c < 3; ++c) sum[c] += p[c] * wgt;
                        weight += wgt;
                    }
                }
                if (weight <= 0) continue;
                out.setPixel(unsigned(ox), unsigned(top + oy),
                             sf::Color(sf::Uint8(sum[0] / weight + 0.5), sf::Uint8(sum[1] / weight + 0.5),
                                       sf::Uint8(sum[2] / weight + 0.5)));
            }
        }
    }

private:
    unsigned char* at(int x, int y) { return &rgb[(static_cast<std::size_t>(y) * w + x) * 3]; }
    void set(int x, int y, unsigned char r, unsigned char g, unsigned char b) {
        unsigned char* p = at(x, y);
        p[0] = r, p[1] = g, p[2] = b;
    }
    int w, h;
    std::vector<unsigned char> rgb;
};

// Drawing on the finished map: rectangles, the sheet font and labels that keep out of each other.
class Overlay {
public:
    Overlay(sf::Image& img, const sf::Image& sheet) : img(img), sheet(sheet) {}

    void pixel(int x, int y, sf::Color c) {
        if (x >= 0 && y >= 0 && x < int(img.getSize().x) && y < int(img.getSize().y)) img.setPixel(unsigned(x), unsigned(y), c);
    }
    void fill(const Box& b, sf::Color c) {
        for (int y = b.y; y < b.y + b.h; ++y)
            for (int x = b.x; x < b.x + b.w; ++x) pixel(x, y, c);
    }
    // Darkens a box so that text on it reads on any tiles.
    void shade(const Box& b) {
        for (int y = std::max(0, b.y); y < std::min(int(img.getSize().y), b.y + b.h); ++y)
            for (int x = std::max(0, b.x); x < std::min(int(img.getSize().x), b.x + b.w); ++x)
                img.setPixel(unsigned(x), unsigned(y), scaled(img.getPixel(unsigned(x), unsigned(y)), 0.2f));
    }
    void frame(const Box& b, sf::Color c) {
        for (int x = b.x; x < b.x + b.w; ++x) pixel(x, b.y, c), pixel(x, b.y + b.h - 1, c);
        for (int y = b.y; y < b.y + b.h; ++y) pixel(b.x, y, c), pixel(b.x + b.w - 1, y, c);
    }

    static int textWidth(const std::string& s, int scale) { return static_cast<int>(s.size()) * kCell * scale; }

    // Text with its top left at (x, y), each sheet pixel drawn `scale` x `scale` large.
    void text(const std::string& s, int x, int y, int scale, sf::Color c) {
        for (std::size_t i = 0; i < s.size(); ++i) {
            int column, row;
            const int glyph = sheetGlyphIndex(s[i]);
            if (glyph >= 0) {
                column = 8 + glyph % 8, row = glyph / 8;
            } else if (s[i] == '?') {
                column = 17, row = 0;
            } else {
                continue;  // a space, or a character the sheet has no letter for
            }
            for (int v = 0; v < kCell; ++v)
                for (int u = 0; u < kCell; ++u) {
                    const sf::Color t = sheet.getPixel(unsigned(column * kCell + u), unsigned(row * kCell + v));
                    if (t.a < 128) continue;
                    const sf::Color ink(sf::Uint8(c.r * t.r / 255), sf::Uint8(c.g * t.g / 255), sf::Uint8(c.b * t.b / 255));
                    fill({x + (int(i) * kCell + u) * scale, y + v * scale, scale, scale}, ink);
                }
        }
    }

    // A label on a dark box beside the mark `near`: to its right, left, above or below, the first
    // place that covers no earlier label or mark and stays on the map (below the header).
    void label(const std::string& s, const Box& near, int scale, sf::Color c, int top) {
        const int tw = textWidth(s, scale) + 2, th = kCell * scale + 2;
        const int midY = near.y + near.h / 2 - th / 2, midX = near.x + near.w / 2 - tw / 2;
        const Box tries[] = {{near.x + near.w + 1, midY, tw, th},
                             {near.x - tw - 1, midY, tw, th},
                             {midX, near.y - th - 1, tw, th},
                             {midX, near.y + near.h + 1, tw, th},
                             {near.x + near.w + 1, near.y - th, tw, th},
                             {near.x + near.w + 1, near.y + near.h, tw, th}};
        Box chosen = tries[0];
        for (const Box& b : tries) {
            if (b.x < 0 || b.y < top || b.x + b.w > int(img.getSize().x) || b.y + b.h > int(img.getSize().y)) continue;
            if (std::any_of(taken.begin(), taken.end(), [&](const Box& o) { return o.overlaps(b); })) continue;
            chosen = b;
            break;
        }
        chosen.x = std::clamp(chosen.x, 0, std::max(0, int(img.getSize().x) - chosen.w));
        chosen.y = std::clamp(chosen.y, top, std::max(top, int(img.getSize().y) - chosen.h));
        placeText(s, chosen, scale, c);
    }
    void keepFree(const Box& b) { taken.push_back(b); }
    bool free(const Box& b) const {
        return std::none_of(taken.begin(), taken.end(), [&](const Box& o) { return o.overlaps(b); });
    }
    // Pixels in the box brighter than any room's shade: what a label there would cover.
    int busy(const Box& b) const {
        int n = 0;
        for (int y = std::max(0, b.y); y < std::min(int(img.getSize().y), b.y + b.h); ++y)
            for (int x = std::max(0, b.x); x < std::min(int(img.getSize().x), b.x + b.w); ++x) {
                const sf::Color c = img.getPixel(unsigned(x), unsigned(y));
                if (c.r + c.g + c.b > 150) ++n;
            }
        return n;
    }
    // Text on a dark box filling `b`, kept free from later labels.
    void placeText(const std::string& s, const Box& b, int scale, sf::Color c) {
        shade(b);
        text(s, b.x + 1, b.y + 1, scale, c);
        taken.push_back(b);
    }

private:
    sf::Image& img;
    const sf::Image& sheet;
    std::vector<Box> taken;
};

struct Mark {
    int x, y, w, h;  // tiles
    std::string text;
    sf::Color colour;
};

std::vector<Mark> collectMarks(const LevelData& level, const TILEMANAGER& tiles, const MapExtent& e) {
    std::vector<Mark> marks;
    const sf::Color saveColour(255, 255, 0), powerColour(0, 255, 0), bossColour(255, 70, 70),
        portalColour(255, 120, 255), startColour(255, 255, 255);
    const sf::Vector2i start = level.getPlayerStart();
    marks.push_back({start.x, start.y, 1, 1, "START", startColour});
    for (unsigned i = 0; i < level.getSavePointCount(); ++i) {
        const sf::Vector2i p = level.getSavePointPositionFromIndex(i);
        marks.push_back({p.x, p.y, 1, 1, level.getSavePointNameFromIndex(i), saveColour});
    }
    // Portals are numbered by their links: both ends of link n read "Pn", also an end that is no
    // portal (a save point or the start the portal leads to).
    std::map<std::pair<int, int>, std::string> portalNames;
    int link = 0;
    for (unsigned i = 0; i < level.getTriggerNumber(); ++i) {
        const Trigger t = level.getTriggerAtPosition(i);
        const bool a = level.get(t.x1, t.y1) == TILE_PORTAL, b = level.get(t.x2, t.y2) == TILE_PORTAL;
        if (!a && !b) continue;
        const std::string name = "P" + std::to_string(++link);
        if (a) portalNames[{t.x1, t.y1}] += (portalNames[{t.x1, t.y1}].empty() ? "" : " ") + name;
        if (b) portalNames[{t.x2, t.y2}] += (portalNames[{t.x2, t.y2}].empty() ? "" : " ") + name;
        if (!a) marks.push_back({t.x1, t.y1, 1, 1, name, portalColour});
        if (!b) marks.push_back({t.x2, t.y2, 1, 1, name, portalColour});
    }
    for (int y = e.y0; y < e.y1; ++y)
        for (int x = e.x0; x < e.x1; ++x) {
            const unsigned char t = level.get(x, y);
            if (const char* p = powerupName(t)) marks.push_back({x, y, 1, 1, p, powerColour});
            if (const char* b = bossName(t)) {
                const sf::IntRect cells = tiles.getTileTextureRect(t);
                marks.push_back({x, y, std::max(1, cells.width), std::max(1, cells.height), b, bossColour});
            }
            if (t == TILE_PORTAL) {
                auto it = portalNames.find({x, y});
                marks.push_back({x, y, 1, 1, it == portalNames.end() ? "P?" : it->second, portalColour});
            }
        }
    return marks;
}

// Chunks of one area joined by their edges, as lists of chunks.
std::vector<std::vector<std::pair<int, int>>> areaGroups(const LevelData& level, const WorldRooms& rooms,
                                                         const WorldArea& area) {
    const int cols = WorldRooms::columns(), rows = WorldRooms::rows();
    std::vector<bool> seen(static_cast<std::size_t>(cols) * rows, false);
    auto inArea = [&](int cx, int cy) {
        return rooms.ofChunk(cx, cy) >= 0 && &areaForView(level.getViewID(cx, cy)) == &area;
    };
    std::vector<std::vector<std::pair<int, int>>> groups;
    for (int cy = 0; cy < rows; ++cy)
        for (int cx = 0; cx < cols; ++cx) {
            if (seen[cy * cols + cx] || !inArea(cx, cy)) continue;
            std::vector<std::pair<int, int>> group, todo{{cx, cy}};
            seen[cy * cols + cx] = true;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                group.push_back({x, y});
                const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= cols || n[1] >= rows) continue;
                    if (seen[n[1] * cols + n[0]] || !inArea(n[0], n[1])) continue;
                    seen[n[1] * cols + n[0]] = true;
                    todo.push_back({n[0], n[1]});
                }
            }
            groups.push_back(group);
        }
    return groups;
}

}  // namespace

MapExtent roomExtent(const LevelData& level) {
    MapExtent e{1 << 20, 1 << 20, -1, -1};
    for (int cy = 0; cy < WorldRooms::rows(); ++cy)
        for (int cx = 0; cx < WorldRooms::columns(); ++cx)
            if (level.getViewID(cx, cy) != LevelData::NO_VIEW) {
                e.x0 = std::min(e.x0, cx * LevelData::CHUNK_W);
                e.y0 = std::min(e.y0, cy * LevelData::CHUNK_H);
                e.x1 = std::max(e.x1, std::min(LevelData::WIDTH, (cx + 1) * LevelData::CHUNK_W));
                e.y1 = std::max(e.y1, (cy + 1) * LevelData::CHUNK_H);
            }
    if (e.x1 < 0) return MapExtent{};
    return e;
}

bool drawWorldMap(const LevelData& level, const sf::Image& sheet, const WorldMapOptions& options, sf::Image& out,
                  std::string& error) {
    if (sheet.getSize().x != TILEMANAGER::CELLS * kCell || sheet.getSize().y != TILEMANAGER::CELLS * kCell) {
        error = "the picture sheet is not 256 x 256 pixels";
        return false;
    }
    const int n = std::clamp(options.pixelsPerTile, 1, kCell);
    const MapExtent e = roomExtent(level);
    if (e.empty()) {
        error = "the world has no room";
        return false;
    }
    COLORSTRUCT::init();
    TILEMANAGER tiles;
    registerEditorTiles(tiles, sheet.getSize().x, sheet.getSize().y);
    const WorldRooms rooms(level);
    const int tw = e.x1 - e.x0, th = e.y1 - e.y0;
    const int cw = LevelData::CHUNK_W, ch = LevelData::CHUNK_H;

    // Each room's chunks on a dark shade of its area's colour; chunks outside every room stay dark.
    Canvas canvas(tw * kCell, th * kCell);
    canvas.fill(0, 0, tw * kCell, th * kCell, sf::Color(10, 10, 12));
    for (int cy = e.y0 / ch; cy < e.y1 / ch; ++cy)
        for (int cx = e.x0 / cw; cx * cw < e.x1; ++cx) {
            if (rooms.ofChunk(cx, cy) < 0) continue;
            const sf::Color tint = scaled(paletteColour(areaForView(level.getViewID(cx, cy)).colour), 0.16f);
            canvas.fill((cx * cw - e.x0) * kCell, (cy * ch - e.y0) * kCell, (cx * cw - e.x0 + cw) * kCell,
                        (cy * ch - e.y0 + ch) * kCell, tint);
        }
    // The tiles column by column, as the editor draws them; tiles that vanish in the x-ray sight
    // are drawn at half strength, so false walls and floors show.
    for (int x = e.x0; x < e.x1; ++x)
        for (int y = e.y0; y < e.y1; ++y) {
            sf::IntRect rect;
            int colour = 0;
            if (!editorTileLook(level, tiles, x, y, rect, colour)) continue;
            sf::Color tint = paletteColour(colour == 0 ? 12 : colour);
            if (level.getExtraBit(x, y, 0)) tint = scaled(tint, 0.5f);
            canvas.stamp(sheet, rect, (x - e.x0) * kCell, (y - e.y0) * kCell, tint);
        }
    out.create(unsigned(tw * n), unsigned(th * n + kMapHeader), sf::Color(0, 0, 0));
    canvas.scaleInto(out, n, kMapHeader);

    Overlay draw(out, sheet);
    // Room outlines: a line in the area's colour wherever a chunk meets another room or none.
    for (int cy = e.y0 / ch; cy < e.y1 / ch; ++cy)
        for (int cx = e.x0 / cw; cx * cw < e.x1; ++cx) {
            const int room = rooms.ofChunk(cx, cy);
            if (room < 0) continue;
            const sf::Color c = paletteColour(areaForView(rooms.view(room)).colour);
            const int left = (cx * cw - e.x0) * n, top = kMapHeader + (cy * ch - e.y0) * n;
            const int w = cw * n, h = ch * n;
            if (rooms.ofChunk(cx - 1, cy) != room) draw.fill({left, top, 1, h}, c);
            if (rooms.ofChunk(cx + 1, cy) != room) draw.fill({left + w - 1, top, 1, h}, c);
            if (rooms.ofChunk(cx, cy - 1) != room) draw.fill({left, top, w, 1}, c);
            if (rooms.ofChunk(cx, cy + 1) != room) draw.fill({left, top + h - 1, w, 1}, c);
        }

    // Marks first, so that no label covers one; then the area names; then the marks' labels.
    const std::vector<Mark> marks = collectMarks(level, tiles, e);
    std::vector<Box> markBoxes;
    for (const Mark& m : marks) {
        const Box b{(m.x - e.x0) * n - 2, kMapHeader + (m.y - e.y0) * n - 2, m.w * n + 4, m.h * n + 4};
        draw.frame(b, sf::Color::Black);
        draw.frame({b.x + 1, b.y + 1, b.w - 2, b.h - 2}, m.colour);
        draw.keepFree(b);
        markBoxes.push_back(b);
    }
    for (const WorldArea& area : worldAreas()) {
        if (area.firstView == 200) continue;  // each arena is named by its boss's label
        for (const auto& group : areaGroups(level, rooms, area)) {
            if (group.size() < 3) continue;
            // The name lies on one of the group's chunks: the one where it covers the fewest
            // drawn pixels and no mark, nearer the group's middle when two cover alike.
            double mx = 0, my = 0;
            for (auto [cx, cy] : group) mx += cx, my += cy;
            mx /= group.size(), my /= group.size();
            const int scale = n >= 2 ? 2 : 1;
            const int w = Overlay::textWidth(area.label, scale) + 2, h = kCell * scale + 2;
            Box best{};
            double bestCost = 1e30;
            for (auto [cx, cy] : group) {
                const Box b{(cx * cw - e.x0) * n + cw * n / 2 - w / 2, kMapHeader + (cy * ch - e.y0) * n + ch * n / 2 - h / 2,
                            w, h};
                const double cost = draw.busy(b) + (draw.free(b) ? 0 : 1e9) + 20 * std::hypot(cx - mx, cy - my);
                if (cost < bestCost) bestCost = cost, best = b;
            }
            draw.placeText(area.label, best, scale, inkOf(paletteColour(area.colour)));
        }
    }
    for (std::size_t i = 0; i < marks.size(); ++i) draw.label(marks[i].text, markBoxes[i], 1, marks[i].colour, kMapHeader);

    // The header: the title with the world's totals, and the legend of area colours.
    int green = 0, red = 0, orbs = 0, chunkCount = 0;
    const std::vector<AreaSummary> areas = summarizeAreas(level);
    for (const AreaSummary& a : areas) green += a.green, red += a.red, orbs += a.orbs, chunkCount += a.chunks;
    const std::string title = "QUORVANT WORLD MAP - " + std::to_string(rooms.count()) + " ROOMS " +
                              std::to_string(chunkCount) + " CHUNKS " + std::to_string(green) + " GREEN " +
                              std::to_string(red) + " RED " + std::to_string(orbs) + " ORBS";
    draw.text(title, 4, 4, 2, sf::Color::White);
    int x = 4;
    for (const AreaSummary& a : areas) {
        draw.fill({x, 28, 10, 10}, paletteColour(a.area->colour));
        draw.text(a.area->label, x + 14, 29, 1, inkOf(paletteColour(a.area->colour)));
        x += 14 + Overlay::textWidth(a.area->label, 1) + 12;
    }
    const char* keys[] = {"START", "SAVE", "POWERUP", "BOSS", "PORTAL PAIRS"};
    const sf::Color keyColours[] = {sf::Color(255, 255, 255), sf::Color(255, 255, 0), sf::Color(0, 255, 0),
                                    sf::Color(255, 70, 70), sf::Color(255, 120, 255)};
    x += 12;
    for (int i = 0; i < 5; ++i) {
        draw.frame({x, 28, 10, 10}, keyColours[i]);
        draw.text(keys[i], x + 14, 29, 1, keyColours[i]);
        x += 14 + Overlay::textWidth(keys[i], 1) + 12;
    }
    draw.text("DIM TILES VANISH IN XRAY SIGHT", x, 29, 1, sf::Color(160, 160, 160));
    return true;
}
