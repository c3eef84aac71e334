// Every tile and creature stays readable in the colours the game draws it in. The game multiplies
// its grey pictures by a palette colour and draws them on black, so a picture drawn mostly in
// greys turns to mud under the darker colours. The colours come from the story world's sources
// (every legend entry of assets/world/*.world), the spawn table's kinds of each creature, the
// level's fixed colours and the colours creatures give what they make.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "ArtTestSupport.h"
#include "creatures/EntityFactory.h"
#include "gameplay/LevelResources.h"
#include "world/TileManager.h"
#include "world/TileTraits.h"

namespace {

const sf::Color kPalette[16] = {
    {0, 0, 0},     {128, 0, 0},   {255, 0, 0},   {255, 0, 255}, {255, 255, 192}, {0, 128, 0},
    {0, 255, 0},   {0, 255, 255}, {0, 0, 128},   {128, 0, 255}, {0, 0, 255},     {192, 192, 192},
    {128, 128, 128}, {255, 128, 0}, {255, 255, 0}, {255, 255, 255}};

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Contrast ratio against black of a grey level `grey` (0-255) multiplied by palette colour `tint`.
double contrastOnBlack(int grey, int tint) {
    const sf::Color t = kPalette[tint];
    const double l = 0.2126 * linear(grey * t.r / 255) + 0.7152 * linear(grey * t.g / 255) +
                     0.0722 * linear(grey * t.b / 255);
    return (l + 0.05) / 0.05;
}

// The contrast that the brightest quarter of the picture's visible pixels reaches at least.
double brightestQuarter(const sf::Image& sheet, const art::SheetEntry& e, int tint) {
    std::vector<double> values;
    for (int y = 0; y < e.pixelH(); ++y)
        for (int x = 0; x < e.pixelW(); ++x) {
            sf::Color p = sheet.getPixel(unsigned(e.pixelX() + x), unsigned(e.pixelY() + y));
            if (p.a > 0) values.push_back(contrastOnBlack(p.r, tint));
        }
    if (values.empty()) return 0;
    std::sort(values.rbegin(), values.rend());
    return values[(values.size() + 3) / 4 - 1];
}

// 3:1, or for a colour too dark to give 3:1 even in white (DarkRed, DarkBlue, Blue), as much as
// it gives: the brightest quarter must then be white.
double needed(int tint) { return std::min(3.0, contrastOnBlack(255, tint)) - 1e-9; }

using Uses = std::map<std::string, std::set<int>>;  // picture name -> colours it is drawn in

// (tile, colour) of every legend entry and mark of the world sources; map rows are skipped.
std::set<std::pair<int, int>> worldTileColours() {
    std::set<std::pair<int, int>> out;
    const std::filesystem::path dir = qvtest::assetFile("world");
    for (const auto& f : std::filesystem::directory_iterator(dir)) {
        if (f.path().extension() != ".world") continue;
        std::ifstream in(f.path());
        bool inMap = false;
        for (std::string line; std::getline(in, line);) {
            std::istringstream words(line);
            std::string kw, c;
            int tile = -1, colour = -1;
            words >> kw;
            if (inMap) {
                inMap = kw != "end";
                continue;
            }
            if (kw == "map") inMap = true;
            if ((kw == "tile" || kw == "mark") && words >> c >> tile >> colour && tile >= 0 && tile < 256 &&
                colour >= 0 && colour < 16)
                out.insert({tile, colour});
        }
    }
    return out;
}

// The pictures the level draws for a creature tile besides the tile's own picture.
const std::map<int, std::vector<const char*>> kCreatureFrames = {
    {TILE_SLIME, {"slime_0", "slime_1"}},
    {TILE_CRAWLER, {"crawler_0", "crawler_1"}},
    {TILE_WALKER, {"walker_head_0", "walker_head_1", "walker_legs_0", "walker_legs_1"}},
    {TILE_YETI, {"yeti_0", "yeti_1"}},
    {TILE_DRAGON, {"dragon"}},
    {TILE_EYEGON, {"eyegon"}},
    {TILE_HIVE, {"hive"}},
    {TILE_SLUGBOSS, {"slug_boss"}},
    {TILE_KNIGHTBOSS, {"knight_0", "knight_1", "knight_2", "knight_3", "knight_4"}},
    {TILE_EYEBOSS, {"eyeboss_0", "eyeboss_1", "eyeboss_2", "eyeboss_3", "eyeboss_4", "eyeboss_5"}},
    {TILE_GHOSTBOSS, {"ghost_boss"}},
    {TILE_MUMMYBOSS, {"mummy_0", "mummy_1"}},
    {TILE_COW, {"cow"}},
    {TILE_KING_OF_OED, {"king"}},
};

// Tiles the level draws in colours of its own, whatever the world gives them.
struct FixedTile {
    int tile;
    std::vector<const char*> pictures;
    std::vector<int> colours;
};
const std::vector<const char*> kMagma = {"magma_top_0", "magma_top_1", "magma_top_2", "magma_0", "magma_1", "magma_2"};
const FixedTile kFixedTiles[] = {
    {TILE_MAGMA, kMagma, {2, 13, 14}},
    {TILE_DRAGON, kMagma, {2, 13, 14}},
    {TILE_HIGGSJELLO, kMagma, {3, 9, 6}},
    {TILE_EYEGON, kMagma, {3, 9, 6}},
    {TILE_WATER, {"water_0", "water_1", "water_2", "water_3", "water_4", "water_5", "water_6", "water_7", "filled"}, {8, 10}},
    {TILE_ORB, {"orb_0", "orb_1", "orb_2"}, {14}},
    {TILE_SAVE_LOCATION, {"save_0", "save_1", "save_2", "save_3"}, {14}},
    {TILE_COLLECTION, {"collectible"}, {6}},
    {TILE_COLLECTION_RED, {"collection_red"}, {2}},
};

// Creatures that always come in one colour: the hero (its own colour and the running pink), what
// bosses and hives make, and the moon man (waiting, then ready).
const std::pair<const char*, std::vector<int>> kFixedCreatures[] = {
    {"player_0", {7, 3}},   {"player_1", {7, 3}}, {"slime_0", {2, 5}},      {"slime_1", {2, 5}},
    {"ghost_eye", {2}},     {"steak", {2}},       {"bee_0", {14}},          {"bee_1", {14}},
    {"bee_2", {14}},        {"moonman", {12, 6}}, {"fireball_0", {14}},     {"fireball_1", {14}},
    {"fireball_2", {14}},   {"fireball_3", {14}},
};

// The sheet picture a tile id shows as a tile (editor and level): the block at the tile's cell.
std::string tilePicture(const TILEMANAGER& tm, const std::vector<art::SheetEntry>& map, int tile) {
    const sf::IntRect r = tm.getTileIntRect(static_cast<unsigned char>(tile));
    for (const art::SheetEntry& e : map)
        if (e.pixelX() == r.left && e.pixelY() == r.top && e.pixelW() == r.width && e.pixelH() == r.height)
            return e.name;
    return "";
}

Uses colourUses(const std::vector<art::SheetEntry>& map, std::string& unknown) {
    TILEMANAGER tm;
    tm.setTextureDimensions(art::kSheetPixels, art::kSheetPixels);
    registerLevelTiles(tm);
    std::set<std::pair<int, int>> pairs = worldTileColours();
    std::set<int> tiles;
    for (const auto& p : pairs) tiles.insert(p.first);
    for (int tile : tiles)
        for (unsigned char c : spawnKindColors(tile)) pairs.insert({tile, c});
    Uses uses;
    for (const auto& [tile, colour] : pairs) {
        if (colour == 0) continue;  // the level draws nothing in black
        const std::string own = tilePicture(tm, map, tile);
        const bool fixed = std::any_of(std::begin(kFixedTiles), std::end(kFixedTiles),
                                       [t = tile](const FixedTile& f) { return f.tile == t; });
        if (!own.empty()) uses[own].insert(colour);
        else if (!fixed) unknown += std::to_string(tile) + " ";
        auto frames = kCreatureFrames.find(tile);
        if (frames != kCreatureFrames.end())
            for (const char* name : frames->second) uses[name].insert(colour);
    }
    for (const FixedTile& f : kFixedTiles)
        if (tiles.count(f.tile))
            for (const char* name : f.pictures) uses[name].insert(f.colours.begin(), f.colours.end());
    for (const auto& [name, colours] : kFixedCreatures) uses[name].insert(colours.begin(), colours.end());
    return uses;
}

TEST(ArtTints, ContrastModelMatchesKnownRatios) {
    EXPECT_NEAR(contrastOnBlack(255, 15), 21.0, 0.01);
    EXPECT_NEAR(contrastOnBlack(255, 8), 1.31, 0.01);  // DarkBlue on black
    EXPECT_NEAR(contrastOnBlack(255, 1), 1.92, 0.01);  // DarkRed on black
    EXPECT_LT(contrastOnBlack(204, 1), needed(1));     // light grey under DarkRed falls short
}

TEST(ArtTints, TilesAndCreaturesKeepTheirShapeInEveryColourTheyAreDrawnIn) {
    sf::Image sheet = qvtest::resourceImage("8bitquor.png");
    std::vector<art::SheetEntry> map = qvtest::sheetMap();
    std::string unknown;
    const Uses uses = colourUses(map, unknown);
    EXPECT_EQ(unknown, "") << "world tiles without a picture on the sheet";
    ASSERT_TRUE(uses.count("brick") && uses.count("player_0")) << "the world sources were not read";
    std::ostringstream faint;
    for (const auto& [name, colours] : uses) {
        const art::SheetEntry* e = art::findEntry(map, name);
        if (!e) {
            faint << name << " is not on the sheet\n";
            continue;
        }
        for (int c : colours) {
            const double got = brightestQuarter(sheet, *e, c);
            if (got < needed(c))
                faint << name << " in " << getColorName(c) << " (" << c << "): " << got << ":1, needs "
                      << needed(c) << ":1\n";
        }
    }
    EXPECT_EQ(faint.str(), "") << "brightest quarter of the pixels against black";
}

// Walls, floors, platforms and doors are what a player reads first: each must stand out from the
// black background in its full colour, not just keep its shape. DarkRed, DarkBlue and Blue cannot
// (1.9, 1.3 and 2.4:1 even in white), so no solid tile of the world sources may use them.
TEST(ArtTints, SolidTilesOfTheStoryWorldAreInColoursThatStandOutFromBlack) {
    std::ostringstream dim;
    int solid = 0;
    for (const auto& [tile, colour] : worldTileColours()) {
        const TileTraits& t = tileTraits(static_cast<unsigned char>(tile));
        if (!t.solid || t.look != TileLook::Plain || colour == 0) continue;
        ++solid;
        if (contrastOnBlack(255, colour) < 3.0)
            dim << getTileName(static_cast<unsigned char>(tile)) << " (" << tile << ") in " << getColorName(colour)
                << ": " << contrastOnBlack(255, colour) << ":1\n";
    }
    EXPECT_GT(solid, 10) << "the world sources were not read";
    EXPECT_EQ(dim.str(), "") << "solid tiles below 3:1 against black";
}

}  // namespace
