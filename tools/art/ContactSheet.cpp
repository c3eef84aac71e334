/*
 * Draws pages for looking over the finished art: buildContactSheet shows everything in a book,
 * buildPreview a chosen list of sheet pictures. Both paint from top to bottom on a page taller
 * than needed, carry the next free row along in a variable and copy out the used part at the end.
 * Sheet pictures, including the letters of the labels, are cut from the composed sheet through the
 * sheet map, so the page shows what was really compiled. A name that the map does not know is
 * skipped without an error.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cctype>

namespace art {

namespace {

// Page, box behind a picture, grid lines of the whole sheet, labels and headings, in this order.
const Rgba kBackground{92, 96, 108, 255};
const Rgba kBox{40, 42, 50, 255};
const Rgba kGrid{58, 61, 72, 255};
const Rgba kLabel{236, 236, 200, 255};
const Rgba kTitle{255, 220, 120, 255};

// kGap separates pictures sideways as well as rows and sections downwards.
constexpr int kWidth = 1600, kMargin = 16, kGap = 14, kSpriteScale = 4, kSheetScale = 3;

// Small letters share the capitals' pictures. The casts matter because the cctype functions are
// undefined for a negative char. A character without a case of its own gets the fallback glyph.
std::string glyphName(char c) {
    if (std::isdigit(static_cast<unsigned char>(c))) return std::string("font_") + c;
    if (std::isalpha(static_cast<unsigned char>(c)))
        return std::string("font_") + char(std::toupper(static_cast<unsigned char>(c)));
    switch (c) {
        case '!': return "font_bang";
        case '.': return "font_dot";
        case '*': return "font_star";
        case '-': return "font_dash";
        case '+': return "font_plus";
        case '?': return "font_question";
        default: return "font_fallback";
    }
}

// Returns a copy, so callers can tint it without touching the sheet.
Picture cut(const Picture& sheet, const SheetEntry& e) {
    Picture p(e.name, e.pixelW(), e.pixelH());
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) p.at(x, y) = sheet.at(e.pixelX() + x, e.pixelY() + y);
    return p;
}

// The right and bottom edges are exclusive: x0 10 with w 4 paints columns 10 to 13. A width or
// height of 1 gives the lines of the sheet grid.
void fill(Picture& dst, int x0, int y0, int w, int h, Rgba c) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) dst.set(x, y, c);
}

// `c` with its colour channels multiplied by `tint`'s, as the game tints its grey pictures.
Rgba tinted(Rgba c, Rgba tint) {
    // White takes on the tint exactly and black stays black. Division drops the fraction: a 204
    // channel under a 128 tint gives 26112 / 255 = 102. Alpha comes from the picture alone,
    // whatever the tint's is.
    return Rgba{uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255), c.a};
}

// Draws `pic` with its colours multiplied by `tint`.
void blitTinted(Picture& dst, const Picture& pic, int x0, int y0, int scale, Rgba tint) {
    Picture t = pic;
    for (Rgba& p : t.px) p = tinted(p, tint);
    blit(dst, t, x0, y0, false, false, scale);
}

// Keeps a reference to the book, which must outlive it and must already have its map and composed
// sheet.
class Writer {
public:
    Writer(const ArtBook& book) : book_(book) {}
    // Draws text in the sheet font; '_' and ' ' leave a gap. Returns the width drawn.
    int text(Picture& dst, const std::string& s, int x, int y, int scale, Rgba colour) const {
        for (size_t i = 0; i < s.size(); ++i) {
            if (s[i] == ' ' || s[i] == '_') continue;
            const SheetEntry* e = findEntry(book_.map, glyphName(s[i]));
            // The position comes from the index, not from what was drawn, so a skipped or missing
            // character still takes up its 8 pixels times `scale`.
            if (e) blitTinted(dst, cut(book_.sheet, *e), x + int(i) * 8 * scale, y, scale, colour);
        }
        // Gaps count too: four characters at scale 2 give 64 even if one of them is a space.
        return int(s.size()) * 8 * scale;
    }

private:
    const ArtBook& book_;
};

// Lays out labelled pictures left to right, wrapping at the page width.
class Flow {
public:
    // `y` is the top of the first row. The page and the writer are held by reference and must
    // outlive the Flow.
    Flow(Picture& page, const Writer& w, int y) : page_(page), w_(w), y_(y) {}
    void add(const std::string& label, const Picture& pic, int scale, Rgba backdrop = kBox) {
        int pw = pic.w * scale, ph = pic.h * scale;
        // A slot is as wide as the wider of picture and label: a picture 32 pixels wide labelled
        // "brick" takes 40, so neighbouring labels cannot run into each other.
        int width = std::max(pw, int(label.size()) * 8);
        if (x_ + width > kWidth - kMargin) newRow();
        w_.text(page_, label, x_, y_, 1, kLabel);
        // The label takes the first 8 rows and the picture starts at 10, which leaves two rows
        // between them. The same 10 goes into the row height below.
        fill(page_, x_, y_ + 10, pw, ph, backdrop);
        blit(page_, pic, x_, y_ + 10, false, false, scale);
        x_ += width + kGap;
        rowH_ = std::max(rowH_, ph + 10);
    }
    // Has to be called after the last add: it closes the row still open and returns where the next
    // section can start, with the gap already included. If nothing was added, y comes back
    // unchanged.
    int finish() {
        newRow();
        return y_;
    }

private:
    void newRow() {
        // An empty row takes no height, so a picture too wide for the page goes onto the current
        // empty row instead of leaving a blank one above it.
        if (rowH_ > 0) y_ += rowH_ + kGap;
        x_ = kMargin;
        rowH_ = 0;
    }
    Picture& page_;
    const Writer& w_;
    // rowH_ is the height of the tallest slot in the current row, label included; 0 means that the
    // row is still empty.
    int x_ = kMargin, y_, rowH_ = 0;
};

// The game's 16 tint colours, so the sample room below shows the pictures as the game tints them.
const Rgba kTints[16] = {
    {0, 0, 0, 255},       {128, 0, 0, 255},   {255, 0, 0, 255},     {255, 0, 255, 255},
    {255, 255, 192, 255}, {0, 128, 0, 255},   {0, 255, 0, 255},     {0, 255, 255, 255},
    {0, 0, 128, 255},     {128, 0, 255, 255}, {0, 0, 255, 255},     {192, 192, 192, 255},
    {128, 128, 128, 255}, {255, 128, 0, 255}, {255, 255, 0, 255},   {255, 255, 255, 255}};

// `tint` is an index into kTints. A null picture leaves the cell black.
struct SceneKey {
    char c;
    const char* picture;
    int tint;
};

// A sample room in the tiles' usual colours (the editor's defaults); a picture larger than one
// cell is drawn from the character at its top left corner.
const SceneKey kSceneKeys[] = {
    {'B', "brick", 12},        {'S', "stone", 11},          {'I', "stone_pillar", 11},
    {'E', "steel", 2},         {'H', "steel_horizontal", 2}, {'V', "steel_vertical", 2},
    {'D', "door", 7},          {'q', "squiggle_floor", 9},   {'u', "bubble_floor", 3},
    {'~', "water_2", 10},      {'#', "filled", 8},           {'m', "magma_top_0", 13},
    {'M', "magma_0", 13},      {'j', "magma_top_1", 9},      {'J', "magma_1", 9},
    {'P', "player_0", 7},      {'s', "slime_0", 6},          {'c', "crawler_0", 2},
    {'y', "yeti_0", 11},       {'h', "hive", 14},            {'b', "bee_1", 14},
    {'w', "walker_head_0", 9}, {'W', "walker_legs_0", 9},    {'d', "dragon", 2},
    {'o', "orb_1", 14},        {'v', "save_2", 14},          {'p', "portal_0", 15},
    {'t', "powerup_shot", 14}, {'f', "powerup_fire", 14},    {'g', "collectible", 6},
    {'R', "collection_red", 2}, {'1', "star_1", 15},         {'2', "star_2", 15},
    {'k', "skull", 15},        {'T', "tube_horizontal", 15}, {'n', "tube_nw", 15},
    {'e', "tube_ne", 15},      {'U', "tube_vertical", 15},   {'x', "tube_cross", 15},
    {'z', "tube_se", 15},      {'Z', "tube_sw", 15},         {'0', "shootblock_0", 15},
    {'3', "shootblock_2", 15}, {'l', "lander", 12},          {'*', "fireball_0", 2},
    {'.', nullptr, 0},
};

// buildContactSheet and buildPreview advance by a literal 10 rows for this room, so a change in
// its height has to be made there as well. The width is taken from the first string, so the others
// should be as long.
const char* const kScene[] = {
    "BBBBBBBBBBBBBBBBBBBBBBBB",
    "B1....o.....2.....k....B",
    "B...t......EHHHHE...nTTB",
    "B..........V....V...U..D",
    "B..P..s...h.....w...U.pD",
    "BqqqqqIq.......yW...x.vD",
    "BSSSSSISuuu~~~~uuuuuzTTB",
    "BSSSSSIS0..####Sjjjj..fB",
    "BSSSSSIS03.####SJJJJ.g.B",
    "BBBBBBBBBBBBBBBBBBBBBBBB",
};

// Paints the room on black, row by row, so where a large picture reaches into a cell that comes
// later, that cell's picture is drawn after it.
void drawScene(Picture& page, const ArtBook& book, int x0, int y0, int scale) {
    const int rows = int(sizeof kScene / sizeof kScene[0]);
    const int cols = int(std::string(kScene[0]).size());
    const int tile = kCellPixels * scale;
    fill(page, x0, y0, cols * tile, rows * tile, Rgba{0, 0, 0, 255});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols && kScene[r][c]; ++c)
            for (const SceneKey& k : kSceneKeys)
                if (k.c == kScene[r][c] && k.picture) {
                    if (const SheetEntry* e = findEntry(book.map, k.picture)) {
                        // The smaller scale for 3 x 3 pictures fits because the room is drawn at
                        // scale 3: three cells at scale 1 are exactly as wide as one tile.
                        Picture pic = cut(book.sheet, *e);
                        // The level draws the green item one tile large, shrinking its 3 x 3 cells.
                        int s = (e->w == 3 && e->h == 3) ? 1 : scale;
                        blitTinted(page, pic, x0 + c * tile, y0 + r * tile, s, kTints[k.tint]);
                    }
                    // The first matching key wins.
                    break;
                }
    // A bee in flight and a bee's hive-mate, off the tile grid as the game draws them.
    if (const SheetEntry* bee = findEntry(book.map, "bee_0"))
        blitTinted(page, cut(book.sheet, *bee), x0 + 13 * tile + tile / 3, y0 + 3 * tile + tile / 2, scale,
                   kTints[14]);
}

// Draws sheet pictures the way the game's screens place them: positions in logical units of the
// 360 x 216 screen, each cell `units` wide, shown at two pixels per unit like the game's window.
class MockScreen {
public:
    static constexpr int kPxPerUnit = 2, kW = 360, kH = 216;
    MockScreen(Picture& page, const ArtBook& book, int x0, int y0) : page_(page), book_(book), x0_(x0), y0_(y0) {
        // Clears the frame to black, so the constructor must run before anything is drawn in that
        // area of the page.
        fill(page_, x0_, y0_, kW * kPxPerUnit, kH * kPxPerUnit, Rgba{0, 0, 0, 255});
    }
    // One picture at (x, y), stretched by (sx, sy) cells like the game's scaled sprites.
    void sprite(const char* name, int x, int y, int units, int tint, double sx = 1, double sy = 1,
                bool flip = false) {
        const SheetEntry* e = findEntry(book_.map, name);
        if (!e) return;
        Picture pic = cut(book_.sheet, *e);
        // Final size in page pixels: a picture one cell wide at 24 units takes 48, and with sx 11
        // it takes 528.
        const double w = e->w * units * sx * kPxPerUnit, h = e->h * units * sy * kPxPerUnit;
        const Rgba t = kTints[tint];
        // Walks over the target pixels and looks up the source pixel for each, so stretching
        // leaves no holes. For a picture 8 wide shown at 48, px 0 to 5 read column 0 and px 47
        // reads column 7, so the lookup stays inside the picture.
        for (int py = 0; py < int(h); ++py)
            for (int px = 0; px < int(w); ++px) {
                int tx = int(px * pic.w / w), ty = int(py * pic.h / h);
                const Rgba& c = pic.at(flip ? pic.w - 1 - tx : tx, ty);
                // Fully transparent pixels are skipped, so sprites drawn earlier show through.
                if (c.a == 0) continue;
                int X = x * kPxPerUnit + px, Y = y * kPxPerUnit + py;
                // Cuts at the edge of this frame. Without it a sprite that sticks out would paint
                // over the neighbouring mock screen on the page.
                if (X < 0 || Y < 0 || X >= kW * kPxPerUnit || Y >= kH * kPxPerUnit) continue;
                Rgba shown = tinted(c, t);
                // A pixel that is partly transparent in the sheet is shown solid.
                shown.a = 255;
                page_.set(x0_ + X, y0_ + Y, shown);
            }
    }
    // Text in the sheet font, one cell per character; spaces leave a gap.
    void text(const std::string& s, int x, int y, int units, int tint) {
        // Only a space leaves a gap here; '_' gets the fallback glyph, unlike in Writer.
        for (size_t i = 0; i < s.size(); ++i)
            if (s[i] != ' ') sprite(glyphName(s[i]).c_str(), x + int(i) * units, y, units, tint);
    }

private:
    Picture& page_;
    const ArtBook& book_;
    int x0_, y0_;
};

// The title screen's scene, as the title screen lays it out.
void mockTitle(MockScreen& m) {
    // Fifteen tiles of 24 units fill the 360 units of width, and y 192 is the last full row of the
    // 216.
    for (int x = 0; x < 360; x += 24) m.sprite("stone", x, 192, 24, 11);
    const int stars1[][2] = {{120, 72}, {240, 72}, {96, 144}};
    for (const auto& p : stars1) m.sprite("star_1", p[0], p[1], 24, 15);
    m.sprite("star_2", 312, 48, 24, 15);
    m.sprite("star_3", 264, 120, 24, 15);
    m.sprite("lander", 24, 144, 24, 12);
    m.sprite("player_0", 168, 168, 24, 7);
    // Eight letters of 24 units are 192 wide, so starting at (360 - 192) / 2 = 84 centres them.
    m.text("QUORVANT", 84, 48, 24, 15);
    m.text("PRESS X TO START", 48, 112, 16, 15);
}

// A level frame: the status bar, a room and a dialog box with its four lines.
void mockLevel(MockScreen& m) {
    // The "24 +" in the y values skips the status bar, so the second number is the position within
    // the playfield.
    for (int x = 0; x < 360; x += 24) {
        m.sprite("brick", x, 24 + 168, 24, 12);
        // Leaves x 96 to 240 without stone; the water and magma below fill 120 to 216 of that gap.
        if (x < 96 || x > 240) m.sprite("stone", x, 24 + 144, 24, 11);
    }
    m.sprite("water_3", 120, 24 + 144, 24, 10);
    m.sprite("water_4", 144, 24 + 144, 24, 8);
    m.sprite("filled", 120, 24 + 168, 24, 8);
    m.sprite("filled", 144, 24 + 168, 24, 10);
    m.sprite("magma_top_1", 168, 24 + 144, 24, 13);
    m.sprite("magma_top_2", 192, 24 + 144, 24, 14);
    m.sprite("magma_0", 168, 24 + 168, 24, 13);
    m.sprite("magma_1", 192, 24 + 168, 24, 14);
    m.sprite("magma_top_0", 216, 24 + 144, 24, 2);
    m.sprite("magma_2", 216, 24 + 168, 24, 2);
    m.sprite("player_1", 48, 24 + 120, 24, 7);
    m.sprite("bullet_0", 80, 24 + 120, 24, 14);
    m.sprite("slime_0", 288, 24 + 120, 24, 6);
    // Tint 0 turns this into a black strip of 15 x 24 = 360 units behind the health bar, so it has
    // to be drawn before the bar's parts.
    m.sprite("filled", 0, 0, 24, 0, 15, 1);
    m.sprite("healthbar_left", 3, 0, 24, 15);
    // The parts sit 6 units apart, from x 9 for the first to 51 for the eighth, and the right end
    // follows at 57. Six of the eight get a full piece over the empty one, so both pictures can be
    // seen.
    for (int i = 1; i <= 8; ++i) {
        m.sprite("healthbar_empty", 9 + 6 * (i - 1), 0, 24, 15);
        if (i <= 6) m.sprite("healthbar_full", 9 + 6 * (i - 1), 0, 24, 6);
    }
    m.sprite("healthbar_right", 9 + 6 * 8, 0, 24, 15);
    // The box spans 24 to 336 across. The edges start at 48 and stretch over 11 cells, 48 + 11 *
    // 24 = 312, where the right corners begin; the sides stretch over 4 cells from 48 to 144 in
    // the same way. Those 4 rows hold the four lines of text.
    const int top = 24;  // dialog positions are relative to the playfield
    m.sprite("dialog_top_left", 24, top + 24, 24, 15);
    m.sprite("dialog_top", 48, top + 24, 24, 15, 11, 1);
    m.sprite("dialog_top_right", 312, top + 24, 24, 15);
    m.sprite("dialog_right", 312, top + 48, 24, 15, 1, 4);
    m.sprite("dialog_bottom_right", 312, top + 144, 24, 15);
    m.sprite("dialog_bottom", 48, top + 144, 24, 15, 11, 1);
    m.sprite("dialog_bottom_left", 24, top + 144, 24, 15);
    m.sprite("dialog_left", 24, top + 48, 24, 15, 1, 4);
    m.sprite("dialog_body", 48, top + 48, 24, 15, 11, 4);
    const char* lines[] = {"YOU FOUND", "THE JUMP", "POWERUP!", "HOLD JUMP."};
    for (int k = 0; k < 4; ++k) m.text(lines[k], 48, top + 48 + 24 * k, 24, 15);
}

// The main menu and the statistics arrows, in the menus' 16-unit font.
void mockMenu(MockScreen& m) {
    // The leading space pushes PLAY one character to the right, so that it starts under the second
    // letters of the other entries.
    const char* entries[] = {" PLAY", "EDITOR", "OPTIONS", "BACK"};
    // Text columns and rows are 16 units, with the entries on every second row: y 80, 112, 144 and
    // 176. The first entry is white and the rest are grey.
    for (int i = 0; i < 4; ++i) m.text(entries[i], 8 * 16 + 8, (5 + 2 * i) * 16, 16, i == 0 ? 15 : 12);
    m.text("SAVE SELECT", 5 * 16 + 8, 16, 16, 7);
    // Puts the ten digits and a set of signs on the page, which the other mock texts hardly use.
    m.text("0123456789 +-*!.", 2 * 16 + 8, 200, 16, 11);
    m.sprite("arrow_left", 0, 0, 24, 15);
    m.sprite("arrow_right", 336, 0, 24, 12);
    m.sprite("player_0", 16 + 4, 3 * 16, 16, 7);
    m.sprite("orb_2", 3 * 16 + 4, 3 * 16, 16, 14);
    m.text("X2", 4 * 16 + 4, 3 * 16, 16, 15);
    const char* icons[] = {"powerup_jump", "powerup_shot", "powerup_fire", "powerup_xray"};
    for (int i = 0; i < 4; ++i) m.sprite(icons[i], (9 + i) * 16 + 4, 3 * 16, 16, 13);
}

// The ending: the face with its jaw half open, morsels rising into the mouth and the hero.
void mockEnding(MockScreen& m) {
    m.sprite("face", 112, 48, 24, 6, 5, 5);
    // The jaw has the face's x and stretch but sits 36 units lower and is drawn after it, so it
    // lies on top where they overlap. The sparkle follows for the same reason.
    m.sprite("jaw", 112, 84, 24, 6, 5, 5);
    m.sprite("sparkle_1", 158, 114, 24, 2);
    const int morsels[][2] = {{92, 150}, {236, 176}, {180, 200}};
    for (const auto& p : morsels) m.sprite("collection_red", p[0], p[1], 24, 2);
    m.sprite("player_1", 40, 180, 24, 7, 1, 1, true);
    m.text("YOU LOSE", 84, 0, 24, 15);
}

}  // namespace

Picture buildContactSheet(const ArtBook& book) {
    // The final height is known only after the pictures have wrapped into rows, so work starts on
    // a page of 8000 rows. Everything together has to stay below that, since the copy at the end
    // reads every row up to y.
    Picture page("contact", kWidth, 8000);
    fill(page, 0, 0, page.w, page.h, kBackground);
    Writer writer(book);
    int y = kMargin;
    writer.text(page, "QUORVANT PICTURES", kMargin, y, 3, kTitle);
    // 24 is the height of the heading, 8 pixels at scale 3; headings at scale 2 add 16 instead.
    y += 24 + kGap;

    writer.text(page, "A ROOM IN GAME COLOURS X3", kMargin, y, 2, kTitle);
    y += 16 + kGap;
    drawScene(page, book, kMargin, y, 3);
    y += 10 * kCellPixels * 3 + kGap * 2;

    writer.text(page, "SCREENS AS THE GAME LAYS THEM OUT", kMargin, y, 2, kTitle);
    y += 16 + kGap;
    {
        // Each frame is 720 x 432 pixels. Two side by side end at 16 + 720 + 14 + 720 = 1470,
        // inside the page width of 1600.
        const int w = MockScreen::kW * MockScreen::kPxPerUnit, h = MockScreen::kH * MockScreen::kPxPerUnit;
        MockScreen title(page, book, kMargin, y);
        mockTitle(title);
        MockScreen level(page, book, kMargin + w + kGap, y);
        mockLevel(level);
        MockScreen menu(page, book, kMargin, y + h + kGap);
        mockMenu(menu);
        MockScreen ending(page, book, kMargin + w + kGap, y + h + kGap);
        mockEnding(ending);
        // Passes both rows of frames with their gaps, plus one more gap before the next heading.
        y += 2 * (h + kGap) + kGap;
    }

    writer.text(page, "SHEET PICTURES X4", kMargin, y, 2, kTitle);
    Flow sprites(page, writer, y + 16 + kGap);
    for (const SheetEntry& e : book.map) sprites.add(e.name, cut(book.sheet, e), kSpriteScale);
    y = sprites.finish();

    writer.text(page, "EDITOR ICONS X4 - LOGO X2 - OVERLAY", kMargin, y, 2, kTitle);
    Flow others(page, writer, y + 16 + kGap);
    for (const auto& [name, pic] : book.iconSources.pictures)
        if (pic.placed) others.add(name, pic, kSpriteScale);
    // The logo gets a white backdrop in place of the dark box.
    others.add("glimmerfax", book.logo, 2, Rgba{255, 255, 255, 255});
    // Only the overlay's alpha is used: it is shown as black laid over an even grey. Alpha 0 keeps
    // the 150, alpha 128 gives 150 * 127 / 255 = 74 and alpha 255 gives black.
    Picture overlayOnGrey("overlay", book.overlay.w, book.overlay.h);
    fill(overlayOnGrey, 0, 0, overlayOnGrey.w, overlayOnGrey.h, Rgba{150, 150, 150, 255});
    // One index serves both pictures because they were made the same size.
    for (size_t i = 0; i < overlayOnGrey.px.size(); ++i) {
        Rgba& d = overlayOnGrey.px[i];
        const Rgba& s = book.overlay.px[i];
        d.r = d.g = d.b = uint8_t(d.r * (255 - s.a) / 255);
    }
    others.add("overlay", overlayOnGrey, 1);
    y = others.finish();

    writer.text(page, "WHOLE SHEET X3", kMargin, y, 2, kTitle);
    y += 16 + kGap;
    const int side = kSheetPixels * kSheetScale;
    fill(page, kMargin, y, side, side, kBox);
    // Runs to kSheetCells inclusive, which adds the closing line on the right and at the bottom.
    // The grid goes down before the sheet, so its lines do not cover any sheet pixels.
    for (int i = 0; i <= kSheetCells; ++i) {
        int o = i * kCellPixels * kSheetScale;
        fill(page, kMargin + o, y, 1, side, kGrid);
        fill(page, kMargin, y + o, side, 1, kGrid);
    }
    blit(page, book.sheet, kMargin, y, false, false, kSheetScale);
    y += side + kMargin;

    // Copies the used rows into a picture of the right height.
    Picture out("contact", kWidth, y);
    for (int row = 0; row < y; ++row)
        for (int x = 0; x < kWidth; ++x) out.at(x, row) = page.at(x, row);
    return out;
}

// `names` are names of the sheet map, mixed with two switches: "@scene" counts only as the first
// entry, while "@tints" works from wherever it stands onwards.
Picture buildPreview(const ArtBook& book, const std::vector<std::string>& names, int scale) {
    Picture page("preview", kWidth, 4000);
    fill(page, 0, 0, page.w, page.h, kBackground);
    Writer writer(book);
    int top = kMargin;
    if (!names.empty() && names[0] == "@scene") {
        drawScene(page, book, kMargin, top, 3);
        top += 10 * kCellPixels * 3 + kGap;
    }
    // "@tints" shows each later picture under all sixteen palette colours on black, as a room does.
    bool tints = false;
    Flow flow(page, writer, top);
    for (const std::string& n : names) {
        if (n == "@tints") tints = true;
        // The switches come through here as well; the map has no entry for them, so they are
        // passed over like unknown names.
        const SheetEntry* e = findEntry(book.map, n);
        if (!e) continue;
        Picture pic = cut(book.sheet, *e);
        if (!tints) {
            flow.add(n, pic, scale);
            continue;
        }
        // Tint 0 is left out, since black on the black backdrop would show nothing.
        for (int c = 1; c < 16; ++c) {
            Picture t = pic;
            for (Rgba& p : t.px) p = tinted(p, kTints[c]);
            // The first copy carries the picture's name and the others their tint number, which is
            // the index into kTints.
            flow.add(c == 1 ? n : std::to_string(c), t, scale, Rgba{0, 0, 0, 255});
        }
    }
    // If no name was found this is simply `top`, so the result still has at least kMargin rows.
    int h = flow.finish();
    Picture out("preview", kWidth, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kWidth; ++x) out.at(x, y) = page.at(x, y);
    return out;
}

}  // namespace art
