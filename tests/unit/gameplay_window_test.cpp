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

TEST_F(LevelWindow, MapPageShowsTheVisitedRoomsInTheirAreaColours)
{
    // The story world, visited room by room along its chunks from the start: the player is
    // set down in the middle of each room's chunk in turn, as a route through them would.
    runOptions.playFile = QV_RESOURCE_DIR "/quorvant.dat";
    startLevel(false);
    ASSERT_NE(player(), nullptr);
    const sf::Vector2i start = level->levelData.getPlayerStart();
    const int scx = start.x / 15, scy = start.y / 8;
    int rooms = 0;
    for (int cy = scy - 2; cy <= scy + 2; ++cy) {
        for (int cx = scx - 3; cx <= scx + 3; ++cx) {
            if (level->levelData.getViewID(cx, cy) == LevelData::NO_VIEW) continue;
            player()->setPosition(360.0f * cx + 168, 192.0f * cy + 84);
            frames(2);
            ++rooms;
        }
    }
    player()->setPosition(24.0f * start.x, 24.0f * start.y);
    frames(2);
    ASSERT_GT(rooms, 3);
    EXPECT_TRUE(level->visitedMap.visited(scx, scy));

    level->paused = true;
    level->pausePage = 1;
    level->statsPage = scLevel::STATS_PAGE_MAP;
    level->menuButtonLast = level->leftLast = level->rightLast = true;
    for (int i = 0; i < 9; ++i) drawFrame();  // past the first blink, so the start chunk shows its colour
    const sf::Image shot = [] {
        std::vector<sf::Uint8> rows(720 * 432 * 4);
        glReadPixels(0, 0, 720, 432, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        sf::Image image;
        image.create(720, 432);
        for (unsigned y = 0; y < 432; ++y)
            for (unsigned x = 0; x < 720; ++x) {
                const sf::Uint8* p = &rows[((431 - y) * 720 + x) * 4];
                image.setPixel(x, y, sf::Color(p[0], p[1], p[2]));
            }
        return image;
    }();
    // The start room's area colour fills cells inside the map's area of the page.
    const unsigned char* rgb = COLORSTRUCT::data[11];
    int cells = 0;
    for (unsigned y = 2 * 44; y < 2 * 188; ++y)
        for (unsigned x = 2 * 12; x < 2 * 348; ++x) {
            const sf::Color p = shot.getPixel(x, y);
            cells += p.r == rgb[0] && p.g == rgb[1] && p.b == rgb[2];
        }
    EXPECT_GT(cells, 16) << "the crash site's grey cells";
    if (std::getenv("QV_UPDATE_SCREENSHOTS")) shot.saveToFile(QV_SOURCE_DIR "/docs/map-page.png");
}
