// Every sprite that a screen cuts from a picture shows something: a cut that lands on an empty
// part of the generated sheet would draw nothing in the game.
#include "ScreenHarness.h"

#include "media/GLtexture.h"
#include "media/Sprite.h"
#include "screens/scChoose.h"
#include "screens/scEnd.h"
#include "screens/scMenu.h"
#include "screens/scOptions.h"
#include "screens/scSaves.h"
#include "screens/scStory.h"
#include "screens/scTitle.h"
#include "gameplay/scLevel.h"

#include <sstream>

namespace {

// The texture keeps its picture flipped upside down, as OpenGL reads it; (u, v) is a position
// on the picture as drawn, from its top left corner.
bool anyOpaque(const sf::Image& image, int u, int v, int w, int h) {
    sf::Vector2u size = image.getSize();
    v = static_cast<int>(size.y) - v - h;
    for (int y = std::max(v, 0); y < std::min<int>(v + h, size.y); ++y)
        for (int x = std::max(u, 0); x < std::min<int>(u + w, size.x); ++x)
            if (image.getPixel(x, y).a > 0) return true;
    return false;
}

// Describes every registered sprite whose cut holds no visible pixel.
std::string emptyCuts() {
    std::ostringstream out;
    for (Sprite* s : Sprite::staticLoadedSpritePointers) {
        GLtexture* t = s->getTexture();
        if (!t || !t->hasImage() || s->getW() <= 0 || s->getH() <= 0) continue;
        int u = static_cast<int>(s->getU()), v = static_cast<int>(s->getV());
        int w = static_cast<int>(s->getW()), h = static_cast<int>(s->getH());
        if (!anyOpaque(t->getImage(), u, v, w, h))
            out << "(" << u << "," << v << " " << w << "x" << h << ") ";
    }
    return out.str();
}

class SheetCuts : public ScreenTest {
protected:
    template <class Screen>
    void expectEveryCutShows(const char* name) {
        open<Screen>();
        EXPECT_EQ(emptyCuts(), "") << name;
    }
};

TEST_F(SheetCuts, LevelScreen) {
    SAVEDGAMESLOT = 0xFFFFFFFF;
    SAVEDGAMESTATS = 1;
    expectEveryCutShows<scLevel>("level");
}

TEST_F(SheetCuts, MenuAndStoryScreens) {
    // The startup screen's logo sprite grows column by column from an empty first column,
    // so only its other cuts would be worth checking; it has none from the sheet.
    expectEveryCutShows<scStory>("story");
    expectEveryCutShows<scTitle>("title");
    expectEveryCutShows<scMenu>("menu");
    expectEveryCutShows<scChoose>("choose");
    expectEveryCutShows<scSaves>("saves");
    expectEveryCutShows<scOptions>("options");
    expectEveryCutShows<scEnd>("end");
}

}  // namespace
