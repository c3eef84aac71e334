/*
 * Ties the window to the game: start() prepares folders, settings, window and Game in that order,
 * and render() then runs once per frame. Each render() steps the Alt+Return chord first, confines
 * OpenGL to the rectangle fitPicture() gives, and hands the frame to Game::update(). Mouse
 * positions go back through the same fitPicture(), so drawing and clicking agree on where the
 * picture lies. viewWidth and viewHeight feed all of these and must be set before
 * forceSetOrientation() derives the screen fractions from them.
 */
#include "app/Engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/cScreen.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/Sprite.h"
#include "platform/Directories.h"
#include "platform/OSX.h"
#include "platform/WindowIcon.h"

// Process-wide, not per Engine: setDefaultTileSize() changes the size of tile sprites cut
// afterwards, not of those already built.
int TILE_WIDTH = 24;
int TILE_HEIGHT = 24;

namespace {
// The parent comes first, since start() creates the folders in this order and the other two lie
// inside it.
const char* const DATA_FOLDERS[] = {"Quorvant Data", "Quorvant Data/saves", "Quorvant Data/levels"};

// No depth, stencil or antialiasing, and OpenGL 2.0, which still has the matrix stacks and
// client-side arrays used here.
sf::ContextSettings gameContext() { return sf::ContextSettings(0, 0, 0, 2, 0); }
}  // namespace

// For a 360 x 216 view, a 1920 x 1080 window gives scale min(5, 5) = 5, so an 1800 x 1080 frame at
// left 60, top 0. A 180 x 200 window gives scale 0 and falls to the shrink branch: factor 0.5, a
// 180 x 108 frame at top 46.
PictureFrame fitPicture(int windowWidth, int windowHeight, int viewWidth, int viewHeight) {
    PictureFrame frame{0, 0, windowWidth, windowHeight};
    if (viewWidth <= 0 || viewHeight <= 0) return frame;
    const int scale = std::min(windowWidth / viewWidth, windowHeight / viewHeight);
    if (scale >= 1) {
        frame.width = viewWidth * scale;
        frame.height = viewHeight * scale;
    } else {
        const float shrink = std::min(static_cast<float>(windowWidth) / viewWidth,
                                      static_cast<float>(windowHeight) / viewHeight);
        // At least one pixel each way, because pixelsToLogical() divides by the frame's size.
        frame.width = std::max(1, static_cast<int>(viewWidth * shrink));
        frame.height = std::max(1, static_cast<int>(viewHeight * shrink));
    }
    frame.left = (windowWidth - frame.width) / 2;
    frame.top = (windowHeight - frame.height) / 2;
    return frame;
}

sf::Vector2<int> pixelsToLogical(sf::Vector2<int> p, float viewWidth, float viewHeight,
                                 float windowWidth, float windowHeight) {
    PictureFrame frame = fitPicture(static_cast<int>(windowWidth), static_cast<int>(windowHeight),
                                    static_cast<int>(viewWidth), static_cast<int>(viewHeight));
    float x = (p.x - frame.left) * (viewWidth / frame.width);
    float y = (p.y - frame.top) * (viewHeight / frame.height);
    // floor, not a bare cast, which would pull border pixels onto the picture's edge: at 1920 x
    // 1080, pixel x = 59 maps to -0.2, which floors to -1 but truncates to 0.
    return sf::Vector2<int>(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
}

namespace {
bool loopPacesFrames = false;
}  // namespace

// Only stores the choice; it reaches the window at the next applyFramePacing().
void setLoopPacesFrames(bool loopPaces) { loopPacesFrames = loopPaces; }

void applyFramePacing(sf::RenderWindow& window) {
    // A limit of 0 turns SFML's own frame sleep off.
    window.setFramerateLimit(loopPacesFrames ? 0 : 30);
    window.setVerticalSyncEnabled(true);
}

bool FullscreenChord::step(bool returnHeld, bool altHeld, bool focus) {
    if (!primed) {
        primed = true;
        // Seeding last with the chord's present state makes a chord held since startup look old,
        // so it cannot fire.
        last = now = returnHeld && altHeld;
    }
    bool toggle = false;
    if (returnHeld) {
        now = altHeld;
        toggle = now && !last && focus;
    } else {
        now = false;
    }
    // Recorded even without focus: a chord pressed while another window is active does not fire
    // when focus returns with the keys still down.
    last = now;
    return toggle;
}

Engine::Engine()
    : game(nullptr), screenXfraction(1.0f / 180.0f), screenYfraction(1.0f / 108.0f),
      orientation(3), viewWidth(360), viewHeight(216), tileManager(nullptr),
      renderWindow(nullptr), full(false), windowScale(2), startMode(-1) {}

// A null window runs the engine without one: window creation is skipped and setHasWindow(false)
// keeps the OpenGL calls in render() from running.
void Engine::start(unsigned int width, unsigned int height, Orientation o,
                   sf::RenderWindow* window, const std::string& title) {
    for (const char* folder : DATA_FOLDERS) {
        std::string path = DocumentResource(folder);
        if (!DirectoryExists(path)) DirectoryCreate(path);
    }
    std::printf("moreclams");
    // Needs the folders above, because a first run writes a fresh settings file at once.
    loadSettings();
    COLORSTRUCT::init();

    // The caller passes twice the logical size: 720 x 432 gives the 360 x 216 view.
    viewWidth = width * 0.5f;
    viewHeight = height * 0.5f;
    renderWindow = window;
    // Applied after loadSettings(), which would overwrite it, and used up so that it counts for
    // one start only.
    if (startMode >= 0) {
        GAMEOPTIONSSTRUCT::fullscreen = startMode;
        startMode = -1;
    }
    // The window opens in the mode the player left it in last time (or the command line's).
    full = GAMEOPTIONSSTRUCT::fullscreen != 0;
    if (renderWindow) {
        createWindow(windowedSize().x, windowedSize().y, full, title);
    }
    setHasWindow(renderWindow != nullptr);

    forceSetOrientation(o);

    std::printf("superclams");
    // Only constructs the game; its first screen is created by Game::start().
    game = new Game(this);
}

sf::Vector2u Engine::windowedSize() const {
    return sf::Vector2u(static_cast<unsigned int>(windowScale * viewWidth),
                        static_cast<unsigned int>(windowScale * viewHeight));
}

void Engine::setWindowScale(int scale) { windowScale = scale > 0 ? scale : 2; }
void Engine::setStartMode(bool fullscreen) { startMode = fullscreen ? 1 : 0; }

// Game's destructor is defaulted, so Game::end(), which ends the running screen and frees the
// overlay, has to be called before this.
void Engine::end() {
    delete game;
    game = nullptr;
}

void Engine::createWindow(unsigned int width, unsigned int height, bool fullscreen,
                          const std::string& title) {
    sf::VideoMode mode(width, height, 32);
    // The window may be resized; the picture keeps whole-number pixels inside it (render()).
    sf::Uint32 style = sf::Style::Titlebar | sf::Style::Close | sf::Style::Resize;
    if (fullscreen) {
        // Full screen ignores the width and height passed in and takes the desktop's mode.
        mode = sf::VideoMode::getDesktopMode();
        style = sf::Style::Fullscreen;
    }
    renderWindow->create(mode, title, style, gameContext());
    applyWindowIcon(*renderWindow);
    if (!fullscreen) {
        // Without a window manager a re-created window keeps the old window's corner.
        sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        // Signed arithmetic, since a window larger than the desktop would wrap an unsigned
        // difference: 1440 on a 1366 desktop gives -37, which is then held at 0.
        int left = (static_cast<int>(desktop.width) - static_cast<int>(width)) / 2;
        int top = (static_cast<int>(desktop.height) - static_cast<int>(height)) / 2;
        renderWindow->setPosition(sf::Vector2i(left > 0 ? left : 0, top > 0 ? top : 0));
    }
    renderWindow->setVisible(true);
}

void Engine::toggleFullscreen() {
    if (!renderWindow) return;
    std::printf(full ? "WINDOWED NOW\n" : "FULLSCREEN NOW\n");
    sf::VideoMode mode = full ? sf::VideoMode(windowedSize().x, windowedSize().y, 32)
                              : sf::VideoMode::getDesktopMode();
    std::printf("Mode is valid? %i\n", mode.isValid() ? 1 : 0);
    createWindow(mode.width, mode.height, !full, "Quorvant");
    // Flipped only now, because the mode and the createWindow() argument above are worked out from
    // the old value.
    full = !full;
    GAMEOPTIONSSTRUCT::fullscreen = full ? 1 : 0;
    // The new window would otherwise run unpaced, and every timer of the game counts frames.
    applyFramePacing(*renderWindow);

    // Client array state belongs to the OpenGL context, and the re-created window has a new one,
    // so what Game::start() enabled is enabled again.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (game && game->getCurrentScreen()) game->getCurrentScreen()->onContextLoss();
    std::printf("Size: %i %i\n", static_cast<int>(renderWindow->getSize().x),
                static_cast<int>(renderWindow->getSize().y));
}

void Engine::render() {
    const InputSnapshot& input = currentInput();
    bool returnHeld = input.keyHeld(sf::Keyboard::Return);
    bool altHeld = input.keyHeld(sf::Keyboard::LAlt) || input.keyHeld(sf::Keyboard::RAlt);
    bool focus = game ? game->getFocus() : input.focus;
    // The chord is stepped before hasWindow() is tested, so its key state stays current either
    // way. Toggling comes before the size is read below, so this frame is laid out for the new
    // window.
    if (chord.step(returnHeld, altHeld, focus) && hasWindow()) toggleFullscreen();

    if (hasWindow() && renderWindow) {
        // The whole window black, then the picture's frame as the only place the screen draws.
        const sf::Vector2u size = renderWindow->getSize();
        const PictureFrame frame = fitPicture(static_cast<int>(size.x), static_cast<int>(size.y),
                                              static_cast<int>(viewWidth), static_cast<int>(viewHeight));
        // OpenGL counts y from the bottom, fitPicture() from the top. In a 720 x 501 window the
        // frame is 432 high with top 34, so bottom is 501 - 34 - 432 = 35.
        const int bottom = static_cast<int>(size.y) - frame.top - frame.height;
        GLfloat clear[4];
        // The clear colour is saved and put back around the black clear, so a screen that set its
        // own keeps it.
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
        // glClear obeys the scissor box but not the viewport: the test must be off to blacken the
        // borders, and on again before the screen draws.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clear[0], clear[1], clear[2], clear[3]);
        glViewport(frame.left, bottom, frame.width, frame.height);
        glScissor(frame.left, bottom, frame.width, frame.height);
        glEnable(GL_SCISSOR_TEST);
    }
    if (hasWindow()) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    if (game) game->update();
    // Whatever is drawn over the frame afterwards (the About box) may use the whole window.
    if (hasWindow()) glDisable(GL_SCISSOR_TEST);
}

Game* Engine::getGame() { return game; }
sf::RenderWindow* Engine::getRenderWindow() { return renderWindow; }
Orientation Engine::getOrientation() { return orientation; }
float Engine::getScreenXfraction() { return screenXfraction; }
float Engine::getScreenYfraction() { return screenYfraction; }
float Engine::getViewWidth() { return viewWidth; }
float Engine::getViewHeight() { return viewHeight; }
bool Engine::isFullscreen() { return full; }

// The fractions are one logical unit in OpenGL's -1 to 1 range: 360 units of 1/180 span the full
// width of 2.
void Engine::forceSetOrientation(Orientation o) {
    orientation = o;
    screenXfraction = 1.0f / (0.5f * viewWidth);
    screenYfraction = 1.0f / (0.5f * viewHeight);
}

sf::Vector2<int> Engine::fixMousePositionForScreenSize(sf::Vector2<int> p) {
    // Without a window, positions are read as if it had its windowed size.
    float pixelsWide = windowScale * viewWidth;
    float pixelsHigh = windowScale * viewHeight;
    if (renderWindow && hasWindow()) {
        pixelsWide = static_cast<float>(renderWindow->getSize().x);
        pixelsHigh = static_cast<float>(renderWindow->getSize().y);
    }
    return pixelsToLogical(p, viewWidth, viewHeight, pixelsWide, pixelsHigh);
}

void Engine::setTileManager(TILEMANAGER* manager) { tileManager = manager; }
TILEMANAGER* Engine::getTileManager() { return tileManager; }

void Engine::setDefaultTileSize(int w, int h) {
    TILE_WIDTH = w;
    TILE_HEIGHT = h;
}

Sprite* Engine::createSprite(GLtexture* texture, int width, int height, float u, float v,
                             float w, float h) {
    return new Sprite(this, texture, width, height, u, v, w, h);
}

// ox and oy step by whole rectangles, not pixels: a 24-wide rectangle at left 24 with ox = 2
// starts at 72.
Sprite* Engine::createSpriteFromRect(GLtexture* texture, int width, int height,
                                     sf::Rect<int> r, int ox, int oy) {
    return new Sprite(this, texture, width, height, r.left + r.width * ox,
                      r.top + r.height * oy, r.width, r.height);
}
