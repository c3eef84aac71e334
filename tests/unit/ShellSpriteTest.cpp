// Sprite geometry, texture coordinates, the factory's cuts, the registry and the palette.
#include <SFML/Graphics/Image.hpp>

#include "ShellTestSupport.h"
#include "app/Engine.h"
#include "world/TileManager.h"

namespace {
// A headless engine with the game's 720 x 432 mapping.
Engine& mappedEngine() {
    // One engine serves all tests of this file, so a tile manager or tile size set by one test
    // stays until it is changed.
    static Engine engine;
    engine.forceSetOrientation(3);
    return engine;
}

std::string writeSquareTexture(const std::string& dir, unsigned int size) {
    sf::Image image;
    image.create(size, size, sf::Color::White);
    std::string path = dir + "/square.png";
    image.saveToFile(path);
    return path;
}
}  // namespace

using SpriteGeometry = ShellTest;

// The 360 x 216 logical area maps to -1..1 with y pointing up: x / 180 - 1 and 1 - y / 108. For x
// = 12 and y = 24 that gives -0.93333 and 0.77778; the far corner at 36, 48 gives -0.8 and
// 0.55556. The corners come in the order top left, top right, bottom left, bottom right.
TEST_F(SpriteGeometry, VerticesMapLogicalUnitsToDeviceSpace) {
    struct Case {
        float x, y;
        int w, h;
        float expected[8];
    } cases[] = {
        {0, 0, 360, 216, {-1, 1, 1, 1, -1, -1, 1, -1}},
        {12, 24, 24, 24, {-0.93333f, 0.77778f, -0.8f, 0.77778f, -0.93333f, 0.55556f, -0.8f, 0.55556f}},
    };
    for (const Case& c : cases) {
        Sprite sprite(&mappedEngine(), nullptr, c.w, c.h, 0, 0, 0, 0);
        sprite.setPosition(c.x, c.y);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(sprite.getVertices()[i], c.expected[i], 1e-4) << i;
        // The registry deletes the sprites it holds, so one living on the stack has to leave it
        // before its scope ends.
        sprite.removeFromSemiAutomaticMemory();
    }
}

TEST_F(SpriteGeometry, ScaleStretchesFromTheTopLeftCorner) {
    Sprite sprite(&mappedEngine(), nullptr, 24, 24, 0, 0, 0, 0);
    // The centre of the logical area, which is 0, 0 in device space, so the far corner below shows
    // the scaled size directly.
    sprite.setPosition(180, 108);
    sprite.setScale(2, 0.5f);
    const float* v = sprite.getVertices();
    EXPECT_NEAR(v[0], 0, 1e-6);
    EXPECT_NEAR(v[1], 0, 1e-6);
    // The width is 24 * 2 = 48 and the height 24 * 0.5 = 12; the height is negative because y
    // points up.
    EXPECT_NEAR(v[6], 48.0f / 180, 1e-6);
    EXPECT_NEAR(v[7], -12.0f / 108, 1e-6);
    EXPECT_EQ(sprite.getWidth(), 24);  // the size is kept unscaled
    sprite.removeFromSemiAutomaticMemory();
}

TEST_F(SpriteGeometry, TextureCoordinatesAndFlips) {
    GLtexture texture(writeSquareTexture(dataDir, 512));
    ASSERT_EQ(texture.getWidth(), 512u);
    Sprite sprite(&mappedEngine(), &texture, 16, 16, 16, 0, 16, 16);
    // Pixels are divided by the texture size and v is counted from the bottom: u runs from 16 /
    // 512 to 32 / 512, and v from 1 down to 1 - 16 / 512.
    const float plain[8] = {0.03125f, 1, 0.0625f, 1, 0.03125f, 0.96875f, 0.0625f, 0.96875f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(sprite.getTexCoords()[i], plain[i]) << i;

    sprite.setHFlip(true);
    // Only the u values change places; v stays as it was.
    const float flippedH[8] = {0.0625f, 1, 0.03125f, 1, 0.0625f, 0.96875f, 0.03125f, 0.96875f};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(sprite.getTexCoords()[i], flippedH[i]) << i;

    // The flips are separate switches, so the horizontal one is turned off to see the vertical one
    // alone.
    sprite.setHFlip(false);
    sprite.setVFlip(true);
    const float flippedV[8] = {0.03125f, 0.96875f, 0.0625f, 0.96875f, 0.03125f, 1, 0.0625f, 1};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(sprite.getTexCoords()[i], flippedV[i]) << i;
    sprite.removeFromSemiAutomaticMemory();
}

TEST_F(SpriteGeometry, MissingPictureLeavesAnEmptyTextureThatStillDraws) {
    GLtexture texture(dataDir + "/no-such.png");
    EXPECT_FALSE(texture.hasImage());
    EXPECT_EQ(texture.getTexture(), 0u);
    Sprite sprite(&mappedEngine(), &texture, 16, 16, 16, 0, 16, 16);
    // Without a picture there is no size to divide by, and the coordinates are expected to be
    // plain zeros.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(sprite.getTexCoords()[i], 0.0f);
    sprite.draw();  // no window: nothing happens
    sprite.removeFromSemiAutomaticMemory();
}

TEST_F(SpriteGeometry, FactoryCutsFramesByCellAndTileSize) {
    Engine& engine = mappedEngine();
    TILEMANAGER tiles;
    tiles.setTextureDimensions(256, 256);  // cells of 8 x 8 pixels
    // Tile 24 starts at cell 0, 12 and is 4 x 4 cells, so its picture is 32 x 32 pixels with its
    // top at 12 * 8 = 96.
    tiles.genTile(24, 0, 12, 4, 4);
    engine.setTileManager(&tiles);
    engine.setDefaultTileSize(16, 16);

    // The last two numbers choose a frame, counted in whole rectangles: u = 0 + 2 * 24 = 48 and v
    // = 48 + 1 * 24 = 72.
    Sprite* fromRect = engine.createSpriteFromRect(nullptr, 24, 24, sf::IntRect(0, 48, 24, 24), 2, 1);
    EXPECT_EQ(fromRect->getU(), 48);
    EXPECT_EQ(fromRect->getV(), 72);
    EXPECT_EQ(fromRect->getW(), 24);
    EXPECT_EQ(fromRect->getH(), 24);

    // The size on screen uses the default tile size, 2 * 16 by 1 * 16, while the cut uses 8-pixel
    // cells. One frame to the right therefore moves u by 2 * 8 = 16, from 24 to 40.
    Sprite* fromCells = engine.createSpriteFromTileRect(nullptr, 3, 2, 2, 1, 1, 0);
    EXPECT_EQ(fromCells->getWidth(), 32);
    EXPECT_EQ(fromCells->getHeight(), 16);
    EXPECT_EQ(fromCells->getU(), 3 * 8 + 16);
    EXPECT_EQ(fromCells->getV(), 16);

    engine.setDefaultTileSize(24, 24);
    Sprite* fromTile = engine.createSpriteFromTile(nullptr, 24, 0, 1);
    // Drawn size and cut differ again: 4 cells * 24 = 96 units on screen, but 4 * 8 = 32 pixels in
    // the texture, so frame row 1 starts at 96 + 32.
    EXPECT_EQ(fromTile->getWidth(), 96);
    EXPECT_EQ(fromTile->getHeight(), 96);
    EXPECT_EQ(fromTile->getU(), 0);
    EXPECT_EQ(fromTile->getV(), 96 + 32);
    EXPECT_EQ(fromTile->getW(), 32);
    // Setting the default tile size also changes this global.
    EXPECT_EQ(TILE_WIDTH, 24);
    // The tile manager is local and the engine outlives it, so the pointer must not stay behind.
    engine.setTileManager(nullptr);
}

TEST_F(SpriteGeometry, ClearingAnIdDeletesOnlyThatGroupAndKeepsTheOrder) {
    Engine& engine = mappedEngine();
    // The current ID is stamped on every sprite created afterwards. Switching back and forth mixes
    // the groups, so removing 124 has to close gaps between the others.
    Sprite::staticSetSpriteLoadingID(124);
    engine.createSprite(nullptr, 1, 1, 0, 0, 1, 1);
    engine.createSprite(nullptr, 2, 2, 0, 0, 1, 1);
    Sprite::staticSetSpriteLoadingID(75);
    Sprite* a = engine.createSprite(nullptr, 3, 3, 0, 0, 1, 1);
    Sprite::staticSetSpriteLoadingID(124);
    engine.createSprite(nullptr, 4, 4, 0, 0, 1, 1);
    Sprite::staticSetSpriteLoadingID(75);
    Sprite* b = engine.createSprite(nullptr, 5, 5, 0, 0, 1, 1);
    Sprite* kept = engine.createSprite(nullptr, 6, 6, 0, 0, 1, 1);
    kept->removeFromSemiAutomaticMemory();

    Sprite::staticClearAllSpritesWithID(124);
    // The two lists run in parallel, so a removal has to take the same position out of both.
    EXPECT_EQ(Sprite::staticLoadedSpritePointers, (std::vector<Sprite*>{a, b}));
    EXPECT_EQ(Sprite::staticLoadedSpriteIDs, (std::vector<int>{75, 75}));
    Sprite::staticClearAllSpritesWithID(75);
    EXPECT_TRUE(Sprite::staticLoadedSpritePointers.empty());
    delete kept;  // outside the registry: its owner deletes it
}

using Palette = ShellTest;

TEST_F(Palette, EntriesHoldTheirColourOncePerVertex) {
    struct Case {
        int index;
        unsigned char r, g, b;
    } cases[] = {{0, 0, 0, 0}, {4, 255, 255, 192}, {9, 128, 0, 255}, {13, 255, 128, 0},
                 {15, 255, 255, 255}};
    for (const Case& c : cases) {
        unsigned char* entry = COLORSTRUCT::colorData(static_cast<char>(c.index));
        // An entry is 16 bytes, the same RGBA colour four times, one for each corner of a sprite.
        for (int vertex = 0; vertex < 4; ++vertex) {
            EXPECT_EQ(entry[vertex * 4 + 0], c.r) << c.index;
            EXPECT_EQ(entry[vertex * 4 + 1], c.g) << c.index;
            EXPECT_EQ(entry[vertex * 4 + 2], c.b) << c.index;
            EXPECT_EQ(entry[vertex * 4 + 3], 255) << c.index;
        }
    }
    // Out-of-range indices stay inside the table.
    EXPECT_EQ(COLORSTRUCT::colorData(static_cast<char>(17)), COLORSTRUCT::data[1]);
    EXPECT_EQ(COLORSTRUCT::colorData(static_cast<char>(-1)), COLORSTRUCT::data[15]);
}

TEST_F(Palette, RandomModeAboveFourIgnoresTheIndex) {
    // 4 is the last mode tried here in which the index still counts.
    GAMEOPTIONSSTRUCT::graphicsMode = 4;
    EXPECT_EQ(COLORSTRUCT::colorData(15), COLORSTRUCT::data[15]);
    GAMEOPTIONSSTRUCT::graphicsMode = 50;
    // A fixed seed makes the draws repeatable.
    std::srand(7);
    bool differed = false;
    // A random draw may hit entry 15 by chance, so one different result among the 64 is enough.
    for (int i = 0; i < 64; ++i) differed |= COLORSTRUCT::colorData(15) != COLORSTRUCT::data[15];
    EXPECT_TRUE(differed);
}
