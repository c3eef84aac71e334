// The level drawn with the generated sheet in a real window (under Xvfb), read back pixel by pixel.
#include "level_fixture.h"

#include <cstdlib>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include "app/Engine.h"
#include "media/Colors.h"
#include "media/GLtexture.h"

namespace {

class LevelWindow : public LevelTest {
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        buildAppWindow();
        eng.start(720, 432, 3, &App, "Quorvant");
        ASSERT_TRUE(hasWindow());
        GAMEOPTIONSSTRUCT::graphicsMode = 0;
        GAMEOPTIONSSTRUCT::soundEnabled = 0;
        GAMEOPTIONSSTRUCT::musicEnabled = 0;
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    void TearDown() override
    {
        LevelTest::TearDown();
        if (hasWindow()) {
            eng.end();
            App.close();
            setHasWindow(false);
        }
    }
    void drawFrame()
    {
        eng.render();  // the engine's frame set-up
        frame();
        glFinish();
    }
    // Centre of a tile on the screen, in window pixels (two per unit), with the camera at (0, 0).
    static sf::Color tileCentre(int tx, int ty)
    {
        const int x = 2 * (24 * tx + 12), y = 2 * (24 * ty + 24 + 12);
        unsigned char rgba[4] = {0, 0, 0, 0};
        glReadPixels(x, (int)App.getSize().y - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return sf::Color(rgba[0], rgba[1], rgba[2]);
    }
};

bool black(sf::Color c) { return c.r == 0 && c.g == 0 && c.b == 0; }
bool white(sf::Color c) { return c.r == 255 && c.g == 255 && c.b == 255; }

}  // namespace

TEST_F(LevelWindow, TilesShowInTheirColoursAndTheXRaySightRevealsTheWorld)
{
    world->setViewID(0, 0, 1);
    put(3, 2, TILE_STONE, 2);  // red stone
    put(5, 2, TILE_STONE, 2);  // a false wall: gone in the x-ray sight
    world->setExtraBit(5, 2, 0, 1);
    put(7, 2, TILE_STONE, 0);  // colour 0 draws nothing
    startLevel();
    ASSERT_NE(texSuper, nullptr);
    ASSERT_GT(texSuper->getWidth(), 0u) << "the generated sheet is in the build's resources";

    drawFrame();
    ASSERT_EQ(level->cameraX, 0);
    ASSERT_EQ(level->cameraY, 0);
    const sf::Color stone = tileCentre(3, 2);
    EXPECT_FALSE(black(stone));
    EXPECT_EQ(stone.g, 0) << "tinted red";
    EXPECT_EQ(stone.b, 0);
    EXPECT_EQ(tileCentre(5, 2), stone);
    EXPECT_TRUE(black(tileCentre(7, 2)));
    EXPECT_TRUE(black(tileCentre(9, 2)));

    level->powerups = 8;
    level->setSightMode(true);
    drawFrame();
    EXPECT_TRUE(white(tileCentre(3, 2))) << "a block becomes a white filled cell";
    EXPECT_TRUE(black(tileCentre(5, 2)));
    EXPECT_TRUE(black(tileCentre(7, 2)));
}
