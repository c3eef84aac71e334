// Drawing in a real window (under Xvfb): tinted sprites land on the right pixels, in a window and
// after toggling full screen and back.
#include <cstdlib>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/System/Sleep.hpp>

#include "ShellTestSupport.h"
#include "app/Engine.h"
#include "app/Game.h"
#include "app/PCmain.h"
#include "app/cScreen.h"
#include "platform/MenuController.h"

namespace {
// A 32 x 16 picture of two 16-pixel cells: white on the left, mid grey on the right.
std::string writeCells(const std::string& dir) {
    sf::Image image;
    image.create(32, 16, sf::Color::White);
    for (unsigned int y = 0; y < 16; ++y) {
        for (unsigned int x = 16; x < 32; ++x) image.setPixel(x, y, sf::Color(128, 128, 128));
    }
    // One transparent pixel column at the left edge, to see blending at work.
    for (unsigned int y = 0; y < 16; ++y) image.setPixel(0, y, sf::Color(255, 255, 255, 0));
    std::string path = dir + "/cells.png";
    image.saveToFile(path);
    return path;
}

sf::Color pixelAt(int x, int y) {
    unsigned char rgba[4] = {0, 0, 0, 0};
    int height = static_cast<int>(App.getSize().y);
    glReadPixels(x, height - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return sf::Color(rgba[0], rgba[1], rgba[2]);
}

class RealWindow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
        buildAppWindow();
        eng.start(720, 432, 3, &App, "Quorvant");
        ASSERT_TRUE(hasWindow());
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    void TearDown() override {
        if (hasWindow()) {
            eng.end();
            App.close();
            setHasWindow(false);
        }
        ShellTest::TearDown();
    }

    // One frame: the engine's frame set-up, a black screen, then the sprites.
    void drawFrame(GLtexture& texture, const std::vector<Sprite*>& sprites) {
        eng.render();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, texture.getTexture());
        for (Sprite* s : sprites) s->draw();
        glFinish();
    }
};
}  // namespace

TEST_F(RealWindow, TintedSpritesLandOnTheirLogicalPositions) {
    EXPECT_EQ(App.getSize(), sf::Vector2u(720, 432));
    GLtexture texture(writeCells(dataDir));
    Sprite* red = eng.createSprite(&texture, 20, 20, 1, 0, 15, 16);
    red->setPosition(10, 10);
    red->setColorFromPointer(COLORSTRUCT::colorData(2));
    Sprite* grey = eng.createSprite(&texture, 30, 30, 16, 0, 16, 16);
    grey->setPosition(100, 50);
    Sprite* cyan = eng.createSprite(&texture, 24, 24, 16, 0, 16, 16);
    cyan->setPosition(336, 192);
    cyan->setColorFromPointer(COLORSTRUCT::colorData(7));
    // Drawn over the red one: only its transparent column touches it, so red stays red there.
    Sprite* clear = eng.createSprite(&texture, 10, 20, 0, 0, 1, 16);
    clear->setPosition(10, 10);
    clear->setColorFromPointer(COLORSTRUCT::colorData(14));

    drawFrame(texture, {red, grey, cyan, clear});
    struct Probe {
        int x, y;
        sf::Color expected;
    } probes[] = {
        {20, 20, sf::Color(255, 0, 0)},     // red: logical 10..30
        {59, 59, sf::Color(255, 0, 0)},
        {61, 40, sf::Color(0, 0, 0)},
        {200, 100, sf::Color(128, 128, 128)},  // grey at logical 100..130, 50..80
        {259, 159, sf::Color(128, 128, 128)},
        {261, 100, sf::Color(0, 0, 0)},
        {672, 384, sf::Color(0, 128, 128)},  // grey tinted cyan in the bottom-right corner
        {719, 431, sf::Color(0, 128, 128)},
        {671, 384, sf::Color(0, 0, 0)},
    };
    for (const Probe& p : probes) {
        sf::Color c = pixelAt(p.x, p.y);
        EXPECT_NEAR(c.r, p.expected.r, 2) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, p.expected.g, 2) << p.x << "," << p.y;
        EXPECT_NEAR(c.b, p.expected.b, 2) << p.x << "," << p.y;
    }
    App.display();
    texture.release();
}

TEST_F(RealWindow, FullScreenAndBackKeepsDrawingRight) {
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    eng.toggleFullscreen();
    ASSERT_TRUE(eng.isFullscreen());
    EXPECT_EQ(App.getSize(), sf::Vector2u(desktop.width, desktop.height));
    // A new drawing context: textures are made again, as screens do in onContextLoss.
    {
        GLtexture texture(writeCells(dataDir));
        Sprite* quarter = eng.createSprite(&texture, 180, 108, 1, 0, 15, 16);
        quarter->setColorFromPointer(COLORSTRUCT::colorData(6));
        drawFrame(texture, {quarter});
        int w = static_cast<int>(desktop.width), h = static_cast<int>(desktop.height);
        EXPECT_EQ(pixelAt(w / 4, h / 4), sf::Color(0, 255, 0));
        EXPECT_EQ(pixelAt(w / 2 - 2, h / 2 - 2), sf::Color(0, 255, 0));
        EXPECT_EQ(pixelAt(w / 2 + 2, h / 2 + 2), sf::Color(0, 0, 0));
        // The mouse follows the full-screen size too.
        EXPECT_EQ(eng.fixMousePositionForScreenSize({w / 2, h / 2}), sf::Vector2i(180, 108));
        App.display();
        texture.release();
    }
    eng.toggleFullscreen();
    EXPECT_FALSE(eng.isFullscreen());
    EXPECT_EQ(App.getSize(), sf::Vector2u(720, 432));
    GLtexture texture(writeCells(dataDir));
    Sprite* quarter = eng.createSprite(&texture, 180, 108, 1, 0, 15, 16);
    quarter->setColorFromPointer(COLORSTRUCT::colorData(13));
    drawFrame(texture, {quarter});
    EXPECT_EQ(pixelAt(359, 215), sf::Color(255, 128, 0));
    EXPECT_EQ(pixelAt(361, 217), sf::Color(0, 0, 0));
    App.display();
    texture.release();
}

namespace {
sf::Event::KeyEvent key(sf::Keyboard::Key code, bool control = false) {
    sf::Event::KeyEvent k{};
    k.code = code;
    k.control = control;
    return k;
}
}  // namespace

TEST_F(RealWindow, AboutBoxStandsOverTheFrozenFrameUntilAKeyAndCtrlQQuits) {
    MenuController menu;
    menu.initWithWindow(&App);
    GLtexture texture(writeCells(dataDir));
    Sprite* red = eng.createSprite(&texture, 360, 216, 1, 0, 15, 16);
    red->setColorFromPointer(COLORSTRUCT::colorData(2));

    EXPECT_FALSE(menu.handleKeyPress(key(sf::Keyboard::Q)));  // Q alone is the game's
    EXPECT_TRUE(menu.handleKeyPress(key(sf::Keyboard::F1)));
    ASSERT_TRUE(menu.aboutShown());
    EXPECT_TRUE(menu.gameRuns());  // one more frame of the game, to lie behind the box
    drawFrame(texture, {red});
    menu.drawOverFrame();
    EXPECT_FALSE(menu.gameRuns());
    glFinish();
    sf::Color centre = pixelAt(360, 216);
    sf::Color corner = pixelAt(10, 10);
    EXPECT_LT(centre.r, 40);  // the box
    EXPECT_GT(corner.r, 60);  // the frozen, dimmed red frame around it
    EXPECT_EQ(corner.g, 0);
    App.display();

    EXPECT_TRUE(menu.handleKeyPress(key(sf::Keyboard::Space)));  // taken, not given to the game
    EXPECT_FALSE(menu.aboutShown());
    EXPECT_TRUE(menu.gameRuns());
    EXPECT_NE(MenuController::aboutText().find("Quorvant"), std::string::npos);
    EXPECT_NE(MenuController::aboutText().find(MenuController::websiteAddress()), std::string::npos);

    EXPECT_TRUE(menu.handleKeyPress(key(sf::Keyboard::Q, true)));
    EXPECT_FALSE(App.isOpen());
    texture.release();
}

namespace {
// A screen that fills its frame with one colour and draws one sprite, as a real screen does.
class FilledScreen : public cScreen {
public:
    FilledScreen(Game* game, GLtexture* texture, Sprite* sprite) : cScreen(game), texture(texture), sprite(sprite) {}
    void run() override {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindTexture(GL_TEXTURE_2D, texture->getTexture());
        sprite->draw();
    }

private:
    GLtexture* texture;
    Sprite* sprite;
};
}  // namespace

TEST_F(RealWindow, PictureScalesByWholeFactorsCentredWithBlackBorders) {
    eng.end();
    eng.setWindowScale(3);
    eng.start(720, 432, 3, &App, "Quorvant");
    ASSERT_EQ(App.getSize(), sf::Vector2u(1080, 648));
    glEnableClientState(GL_VERTEX_ARRAY);  // a new window has a new drawing context
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    GLtexture texture(writeCells(dataDir));
    Sprite* sprite = eng.createSprite(&texture, 20, 20, 1, 0, 15, 16);
    sprite->setPosition(10, 10);
    sprite->setColorFromPointer(COLORSTRUCT::colorData(13));
    eng.getGame()->setCurrentScreen(new FilledScreen(eng.getGame(), &texture, sprite));

    // Each case: the window's size, then where logical (10, 10) and (30, 30) land and the frame.
    struct Case {
        unsigned int w, h;
        int left, top, scale;
    } cases[] = {
        {1080, 648, 0, 0, 3},    // --window-scale 3: the picture fills the window
        {1000, 700, 140, 134, 2},  // resized: 2 fits both ways, the rest is border
        {1270, 500, 275, 34, 2},   // wide: broad borders left and right
    };
    for (const Case& c : cases) {
        App.setSize(sf::Vector2u(c.w, c.h));
        // The server takes the new size in its own time.
        for (int tries = 0; tries < 100 && App.getSize() != sf::Vector2u(c.w, c.h); ++tries) {
            sf::Event event;
            while (App.pollEvent(event)) {
            }
            sf::sleep(sf::milliseconds(10));
        }
        ASSERT_EQ(App.getSize(), sf::Vector2u(c.w, c.h));
        eng.render();
        eng.render();  // the first frame switches to the screen, the second draws it
        glFinish();
        const int s = c.scale;
        const sf::Color orange(255, 128, 0);
        EXPECT_EQ(pixelAt(c.left + 10 * s + 1, c.top + 10 * s + 1), orange) << c.w << "x" << c.h;
        EXPECT_EQ(pixelAt(c.left + 30 * s - 1, c.top + 30 * s - 1), orange) << c.w << "x" << c.h;
        EXPECT_EQ(pixelAt(c.left + 30 * s + 1, c.top + 30 * s + 1), sf::Color(0, 0, 255)) << c.w << "x" << c.h;
        EXPECT_EQ(pixelAt(c.left + 360 * s - 1, c.top + 216 * s - 1), sf::Color(0, 0, 255)) << c.w << "x" << c.h;
        if (c.left > 0) {
            EXPECT_EQ(pixelAt(c.left - 1, c.h / 2), sf::Color(0, 0, 0)) << c.w << "x" << c.h;
            EXPECT_LT(eng.fixMousePositionForScreenSize({c.left - 1, c.top}).x, 0);
        }
        if (c.top > 0) {
            EXPECT_EQ(pixelAt(c.w / 2, c.top - 1), sf::Color(0, 0, 0)) << c.w << "x" << c.h;
        }
        // The mouse follows the picture, not the window.
        EXPECT_EQ(eng.fixMousePositionForScreenSize({c.left + 10 * s, c.top + 10 * s}), sf::Vector2i(10, 10));
        EXPECT_EQ(eng.fixMousePositionForScreenSize({c.left + 360 * s - 1, c.top + 216 * s - 1}),
                  sf::Vector2i(359, 215));
        App.display();
    }
    texture.release();
    eng.setWindowScale(2);
}
