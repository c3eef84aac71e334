// The status bar and the pause menu drawn with the generated sheet in a real window (under Xvfb),
// read back pixel by pixel.
#include "saves_fixture.h"

#include <cstdlib>
#include <functional>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include "media/GLtexture.h"

namespace {

class LevelMenusWindow : public SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        buildAppWindow();
        eng.start(720, 432, 3, &App, "Quorvant");
        ASSERT_TRUE(hasWindow());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        startLevel(1);
        frame();
    }
    void TearDown() override {
        SavedGameTest::TearDown();
        if (hasWindow()) {
            eng.end();
            App.close();
            setHasWindow(false);
        }
    }
    void drawFrame(const InputSnapshot& in = InputSnapshot{}) {
        eng.render();
        frame(in);
        glFinish();
    }
    // Pixels of the logical rectangle [x0, x1) x [y0, y1) (two window pixels per unit) that pass.
    static int count(int x0, int x1, int y0, int y1, const std::function<bool(const unsigned char*)>& test) {
        int n = 0;
        for (int y = 2 * y0; y < 2 * y1; ++y) {
            for (int x = 2 * x0; x < 2 * x1; ++x) {
                unsigned char rgba[4] = {0, 0, 0, 0};
                glReadPixels(x, static_cast<int>(App.getSize().y) - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                n += test(rgba);
            }
        }
        return n;
    }
};

bool lime(const unsigned char* c) { return c[0] == 0 && c[1] > 0 && c[2] == 0; }
bool red(const unsigned char* c) { return c[0] > 0 && c[1] == 0 && c[2] == 0; }
bool white(const unsigned char* c) { return c[0] > 200 && c[0] == c[1] && c[1] == c[2]; }
bool darkGray(const unsigned char* c) { return c[0] > 60 && c[0] < 160 && c[0] == c[1] && c[1] == c[2]; }

InputSnapshot pauseKey() {
    InputSnapshot in;
    in.pause = true;
    return in;
}

}  // namespace

TEST_F(LevelMenusWindow, StatusBarSegmentsTakeTheirColours) {
    ASSERT_NE(texSuper, nullptr);
    ASSERT_GT(texSuper->getWidth(), 0u) << "the generated sheet is in the build's resources";
    level->playerHP = 5;
    drawFrame();
    EXPECT_GT(count(9, 39, 0, 24, lime), 0) << "five full segments in lime";
    EXPECT_EQ(count(9, 39, 0, 24, red), 0);

    level->playerHP = 1;
    drawFrame();
    EXPECT_GT(count(9, 15, 0, 24, red), 0) << "one point of five is red";
    EXPECT_EQ(count(9, 45, 0, 24, lime), 0);
    EXPECT_GT(count(15, 45, 0, 24, white), 0) << "the empty segments and the right end";
}

TEST_F(LevelMenusWindow, PauseMenuShowsTheSelectedItemInWhite) {
    drawFrame(pauseKey());
    drawFrame();
    ASSERT_TRUE(level->paused);
    // "RESUME" is selected: drawn one cell further right (column 9) on row 5, in white.
    EXPECT_GT(count(144, 240, 80, 96, white), 0);
    // "STATISTICS" on row 7 from column 8, in dark gray.
    EXPECT_GT(count(128, 288, 112, 128, darkGray), 0);
    EXPECT_EQ(count(128, 288, 112, 128, white), 0);
    // The world and the status bar are not drawn while paused.
    EXPECT_EQ(count(9, 39, 0, 24, lime), 0);
}
