/*
 * Checks how tile ids are mapped to rectangles on a texture and to display names. The texture is
 * divided into 32 by 32 cells, so its dimensions must be set before tiles are registered; an id
 * that was not registered gives an empty rectangle.
 */
#include <gtest/gtest.h>

#include "world/TileManager.h"

TEST(TileManager, RectanglesComeFromThe32By32CellGrid) {
    TILEMANAGER tm;
    EXPECT_EQ(tm.getTileIntRect(2), sf::IntRect(0, 0, 0, 0));
    tm.setTextureDimensions(256, 256);
    // 256 / 32 makes each cell 8 pixels, so column 0, row 2 starts at y = 16.
    EXPECT_EQ(tm.genTile(2, 0, 2), sf::IntRect(0, 16, 8, 8));
    EXPECT_EQ(tm.getTileIntRect(2), sf::IntRect(0, 16, 8, 8));
    EXPECT_EQ(tm.getTileTextureRect(2), sf::IntRect(0, 2, 1, 1));
    EXPECT_EQ(tm.genTile(24, 0, 12, 4, 4), sf::IntRect(0, 96, 32, 32));
    EXPECT_EQ(tm.getTileTextureRect(24), sf::IntRect(0, 12, 4, 4));
    EXPECT_EQ(tm.getTileIntRect(3), sf::IntRect(0, 0, 0, 0));
    tm.genTile(2, 5, 1);  // registering again replaces
    EXPECT_EQ(tm.getTileIntRect(2), sf::IntRect(40, 8, 8, 8));
    EXPECT_EQ(tm.getTileIntRect(255), sf::IntRect(0, 0, 0, 0));

    TILEMANAGER odd;
    odd.setTextureDimensions(100, 70);  // cells of 3 x 2 pixels, by integer division
    // Column 2 times 3 pixels and row 3 times 2 pixels both give 6.
    EXPECT_EQ(odd.tempRectFromPosition(2, 3), sf::IntRect(6, 6, 3, 2));
    EXPECT_EQ(odd.tempRectFromPosition(1, 1, 2, 3), sf::IntRect(3, 2, 6, 6));
    EXPECT_EQ(odd.getTileIntRect(0), sf::IntRect(0, 0, 0, 0));
}

TEST(TileManager, TileAndColourNames) {
    const std::pair<int, const char*> tiles[] = {
        {0, "Nothing"}, {4, "Portal."}, {5, "Stee"}, {16, "You shouldn't be able\nto see this."},
        {22, "You shouldn't be able\nto see this."}, {27, "Magma Boss"}, {31, "Touch & Die"},
        {56, "Glass Tube"}, {57, "57"}, {60, "60"}, {96, "96"}, {97, "Shootblock - 0"},
        {101, "Shootblock - 4"}, {103, "Almight Cow"}, {107, "SKULL!"}, {108, "108"}, {111, "111"},
        {112, "I'll be bahck"}, {113, "113"}, {255, "255"},
    };
    // Ids without a name of their own, such as 57 or 255, come back as their number in text.
    for (const auto& [id, name] : tiles) EXPECT_EQ(getTileName(static_cast<unsigned char>(id)), name) << id;
    EXPECT_EQ(TILEMANAGER::getTileName(TILE_COW), "Almight Cow");

    EXPECT_EQ(getColorName(0), "Black");
    EXPECT_EQ(getColorName(8), "DarkBlue");
    EXPECT_EQ(getColorName(15), "White");
    // Colours outside 0 to 15 get the fallback text on both sides of the range.
    EXPECT_EQ(getColorName(16), "WHAT?!?");
    EXPECT_EQ(getColorName(-1), "WHAT?!?");
}
