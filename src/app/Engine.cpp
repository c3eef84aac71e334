#include "app/Engine.h"

#include <cstdio>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Game.h"
#include "app/InputSnapshot.h"
#include "app/cScreen.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/Sprite.h"
#include "platform/Directories.h"
#include "platform/OSX.h"

int TILE_WIDTH = 24;
int TILE_HEIGHT = 24;

namespace {
const char* const DATA_FOLDERS[] = {"Quorvant Data", "Quorvant Data/saves", "Quorvant Data/levels"};

sf::ContextSettings gameContext() { return sf::ContextSettings(0, 0, 0, 2, 0); }
}  // namespace

sf::Vector2<int> pixelsToLogical(sf::Vector2<int> p, float viewWidth, float viewHeight,
                                 float windowWidth, float windowHeight) {
    float x = p.x * (viewWidth / windowWidth);
    float y = p.y * (viewHeight / windowHeight);
    return sf::Vector2<int>(static_cast<int>(x), static_cast<int>(y));
}

void applyFramePacing(sf::RenderWindow& window) {
    window.setFramerateLimit(30);
    window.setVerticalSyncEnabled(true);
}

bool FullscreenChord::step(bool returnHeld, bool altHeld, bool focus) {
    if (!primed) {
        primed = true;
        last = now = returnHeld && altHeld;
    }
    bool toggle = false;
    if (returnHeld) {
        now = altHeld;
        toggle = now && !last && focus;
    } else {
        now = false;
    }
    last = now;
    return toggle;
}

Engine::Engine()
    : game(nullptr), screenXfraction(1.0f / 180.0f), screenYfraction(1.0f / 108.0f),
      orientation(3), viewWidth(360), viewHeight(216), tileManager(nullptr),
      renderWindow(nullptr), full(false) {}

void Engine::start(unsigned int width, unsigned int height, Orientation o,
                   sf::RenderWindow* window, const std::string& title) {
    for (const char* folder : DATA_FOLDERS) {
        std::string path = DocumentResource(folder);
        if (!DirectoryExists(path)) DirectoryCreate(path);
    }
    std::printf("moreclams");
    loadSettings();
    COLORSTRUCT::init();

    renderWindow = window;
    full = false;
    if (renderWindow) createWindow(width, height, false, title);
    setHasWindow(renderWindow != nullptr);

    viewWidth = width * 0.5f;
    viewHeight = height * 0.5f;
    forceSetOrientation(o);

    std::printf("superclams");
    game = new Game(this);
}

void Engine::end() {
    delete game;
    game = nullptr;
}

void Engine::createWindow(unsigned int width, unsigned int height, bool fullscreen,
                          const std::string& title) {
    sf::VideoMode mode(width, height, 32);
    sf::Uint32 style = sf::Style::Titlebar | sf::Style::Close;
    if (fullscreen) {
        mode = sf::VideoMode::getDesktopMode();
        style = sf::Style::Fullscreen;
    }
    renderWindow->create(mode, title, style, gameContext());
    if (!fullscreen) {
        // Without a window manager a re-created window keeps the old window's corner.
        sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
        int left = (static_cast<int>(desktop.width) - static_cast<int>(width)) / 2;
        int top = (static_cast<int>(desktop.height) - static_cast<int>(height)) / 2;
        renderWindow->setPosition(sf::Vector2i(left > 0 ? left : 0, top > 0 ? top : 0));
    }
    renderWindow->setVisible(true);
}

void Engine::toggleFullscreen() {
    if (!renderWindow) return;
    std::printf(full ? "WINDOWED NOW\n" : "FULLSCREEN NOW\n");
    sf::VideoMode mode = full ? sf::VideoMode(static_cast<unsigned int>(2 * viewWidth),
                                              static_cast<unsigned int>(2 * viewHeight), 32)
                              : sf::VideoMode::getDesktopMode();
    std::printf("Mode is valid? %i\n", mode.isValid() ? 1 : 0);
    createWindow(mode.width, mode.height, !full, "Quorvant");
    full = !full;
    // The new window would otherwise run unpaced, and every timer of the game counts frames.
    applyFramePacing(*renderWindow);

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
    if (chord.step(returnHeld, altHeld, focus) && hasWindow()) toggleFullscreen();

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
}

Game* Engine::getGame() { return game; }
sf::RenderWindow* Engine::getRenderWindow() { return renderWindow; }
Orientation Engine::getOrientation() { return orientation; }
float Engine::getScreenXfraction() { return screenXfraction; }
float Engine::getScreenYfraction() { return screenYfraction; }
float Engine::getViewWidth() { return viewWidth; }
float Engine::getViewHeight() { return viewHeight; }
bool Engine::isFullscreen() { return full; }

void Engine::forceSetOrientation(Orientation o) {
    orientation = o;
    screenXfraction = 1.0f / (0.5f * viewWidth);
    screenYfraction = 1.0f / (0.5f * viewHeight);
}

sf::Vector2<int> Engine::fixMousePositionForScreenSize(sf::Vector2<int> p) {
    float pixelsWide = 2 * viewWidth;
    float pixelsHigh = 2 * viewHeight;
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

Sprite* Engine::createSpriteFromRect(GLtexture* texture, int width, int height,
                                     sf::Rect<int> r, int ox, int oy) {
    return new Sprite(this, texture, width, height, r.left + r.width * ox,
                      r.top + r.height * oy, r.width, r.height);
}
