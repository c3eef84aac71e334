// Checks of the pictures the picture compiler writes into the build's resource folder.
#include <fstream>
#include <iterator>
#include <sstream>

#include "ArtTestSupport.h"

namespace {

using qvtest::anyOpaque;
using qvtest::resourceImage;

TEST(ArtPictures, FilesHaveTheirSizes) {
    struct Case {
        const char* file;
        unsigned w, h;
    };
    const Case cases[] = {
        {"8bitquor.png", 256, 256},
        {"icons.png", 128, 48},
        {"glimmerfax.png", 148, 16},
        {"overlay.png", 480, 216},  // the game shows 360 x 216 of it from column 60
    };
    for (const Case& c : cases) {
        sf::Image img = resourceImage(c.file);
        EXPECT_EQ(img.getSize().x, c.w) << c.file;
        EXPECT_EQ(img.getSize().y, c.h) << c.file;
    }
}

TEST(ArtPictures, EverySheetBlockHoldsAPicture) {
    sf::Image sheet = resourceImage("8bitquor.png");
    ASSERT_EQ(sheet.getSize().x, unsigned(art::kSheetPixels));
    std::vector<art::SheetEntry> map = qvtest::sheetMap();
    ASSERT_GT(map.size(), 200u);
    for (const art::SheetEntry& e : map)
        EXPECT_TRUE(anyOpaque(sheet, e.pixelX(), e.pixelY(), e.pixelW(), e.pixelH()))
            << e.name << " at cell " << e.col << "," << e.row << " is fully transparent";
}

TEST(ArtPictures, SheetMapBlocksDoNotOverlap) {
    std::vector<art::SheetEntry> map = qvtest::sheetMap();
    std::vector<std::string> owner(art::kSheetCells * art::kSheetCells);
    for (const art::SheetEntry& e : map)
        for (int r = e.row; r < e.row + e.h; ++r)
            for (int c = e.col; c < e.col + e.w; ++c) {
                std::string& o = owner[size_t(r * art::kSheetCells + c)];
                EXPECT_TRUE(o.empty()) << e.name << " overlaps " << o << " at cell " << c << "," << r;
                o = e.name;
            }
}

// The dragon and the eyegon are drawn from the top k + 1 pixel rows of their strip as they rise,
// so the very first row must already show something.
TEST(ArtPictures, RisingStripsStartWithTheHead) {
    sf::Image sheet = resourceImage("8bitquor.png");
    std::vector<art::SheetEntry> map = qvtest::sheetMap();
    for (const char* name : {"dragon", "eyegon"}) {
        const art::SheetEntry* e = art::findEntry(map, name);
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->pixelW(), 8);
        EXPECT_EQ(e->pixelH(), 16);
        EXPECT_TRUE(anyOpaque(sheet, e->pixelX(), e->pixelY(), 8, 1)) << name << ": top row empty";
    }
}

// The filled cell stands for water, the x-ray view of solid tiles, the black cover and the status
// bar strip; it only works tinted when every pixel is opaque white. The dialog's inside must be
// opaque too, or the world shows through the text.
TEST(ArtPictures, FilledCellsAreSolid) {
    sf::Image sheet = resourceImage("8bitquor.png");
    std::vector<art::SheetEntry> map = qvtest::sheetMap();
    struct Case {
        const char* name;
        bool white;
    };
    for (const Case& c : {Case{"filled", true}, Case{"dialog_body", false}}) {
        const art::SheetEntry* e = art::findEntry(map, c.name);
        ASSERT_NE(e, nullptr) << c.name;
        for (int y = 0; y < e->pixelH(); ++y)
            for (int x = 0; x < e->pixelW(); ++x) {
                sf::Color p = sheet.getPixel(unsigned(e->pixelX() + x), unsigned(e->pixelY() + y));
                ASSERT_EQ(p.a, 255) << c.name << " " << x << "," << y;
                if (c.white) {
                    ASSERT_EQ(p, sf::Color::White) << c.name << " " << x << "," << y;
                }
            }
    }
}

// The game tints sheet pictures by multiplying, so a coloured pixel would shift every tint.
TEST(ArtPictures, SheetIsGrey) {
    sf::Image sheet = resourceImage("8bitquor.png");
    for (unsigned y = 0; y < sheet.getSize().y; ++y)
        for (unsigned x = 0; x < sheet.getSize().x; ++x) {
            sf::Color p = sheet.getPixel(x, y);
            ASSERT_TRUE(p.r == p.g && p.g == p.b) << "pixel " << x << "," << y;
        }
}

// Text is drawn one glyph per cell with no spacing of its own, so each glyph keeps its right
// column and bottom row clear; otherwise neighbouring letters and lines run together.
TEST(ArtPictures, FontGlyphsLeaveAGap) {
    sf::Image sheet = resourceImage("8bitquor.png");
    int glyphs = 0;
    for (const art::SheetEntry& e : qvtest::sheetMap()) {
        if (e.name.rfind("font_", 0) != 0) continue;
        ++glyphs;
        EXPECT_FALSE(anyOpaque(sheet, e.pixelX() + 7, e.pixelY(), 1, 8)) << e.name << ": right column";
        EXPECT_FALSE(anyOpaque(sheet, e.pixelX(), e.pixelY() + 7, 8, 1)) << e.name << ": bottom row";
    }
    EXPECT_EQ(glyphs, 43);  // digits, A-Z, ! . * - + ? and the fallback
}

TEST(ArtPictures, EditorBarIconsArePresent) {
    sf::Image icons = resourceImage("icons.png");
    // Top left corners of the tool and menu icons the editor's bars cut (16 x 16 each).
    const int corners[][2] = {{0, 0},   {16, 0},  {32, 0},  {48, 0},  {64, 0},  {80, 0},  {96, 0},
                              {112, 0}, {0, 16},  {16, 16}, {32, 16}, {48, 16}, {64, 16}, {80, 16},
                              {96, 16}, {112, 16}, {0, 32}, {16, 32}, {32, 32}, {48, 32}};
    for (const auto& c : corners)
        EXPECT_TRUE(anyOpaque(icons, c[0], c[1], 16, 16)) << "icon at " << c[0] << "," << c[1];
}

// The overlay lies over every frame: it may shade the edges but must leave the game visible.
TEST(ArtPictures, OverlayNeverHidesTheGame) {
    sf::Image overlay = resourceImage("overlay.png");
    unsigned maxAlpha = 0, centreMax = 0;
    for (unsigned y = 0; y < 216; ++y)
        for (unsigned x = 60; x < 420; ++x) {
            unsigned a = overlay.getPixel(x, y).a;
            maxAlpha = std::max(maxAlpha, a);
            if (x >= 150 && x < 330 && y >= 54 && y < 162) centreMax = std::max(centreMax, a);
        }
    EXPECT_LE(maxAlpha, 140u);
    EXPECT_LE(centreMax, 40u);
    EXPECT_GT(maxAlpha, 0u);
}

// The startup screen shows the logo on white, revealing it from the left.
TEST(ArtPictures, LogoIsDarkOnWhiteAndStartsAtTheLeft) {
    sf::Image logo = resourceImage("glimmerfax.png");
    bool dark = false;
    for (unsigned y = 0; y < 16; ++y)
        for (unsigned x = 0; x < 148; ++x) {
            sf::Color p = logo.getPixel(x, y);
            if (p.a == 255 && p.r + p.g + p.b < 3 * 96) dark = true;
        }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(anyOpaque(logo, 0, 0, 9, 16)) << "the first revealed columns are empty";
}

TEST(ArtPictures, EditorFontIsCopied) {
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    std::string copied = bytes(qvtest::resourceFile("DejaVuSans.ttf"));
    EXPECT_FALSE(copied.empty());
    EXPECT_EQ(copied, bytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

}  // namespace
