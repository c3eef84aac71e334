#include "app/Game.h"

#include <cstdio>
#include <string>

#include <SFML/OpenGL.hpp>
#include <SFML/Window/Keyboard.hpp>

#include "app/Engine.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/RunOptions.h"
#include "app/cScreen.h"
#include "gameplay/scLevel.h"
#include "screens/scTitle.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "platform/OSX.h"
#include "screens/scStartup.h"
#include "world/LevelData.h"

namespace {
// Slot of a world played straight from a file: never saved into a slot.
const unsigned int NO_SLOT = 0xFFFFFFFF;
}  // namespace

Game::Game(Engine* e) : engine(e), overlayTexture(nullptr), overlaySprite(nullptr) {}

Game::~Game() = default;

void Game::start() {
    saveDataName = "quorvant";
    if (hasWindow()) {
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
    }
    pendingScreen.reset();
    switchAsked = false;
    SAVEDGAMESTATS = 1;
    if (!runOptions.playFile.empty()) {
        // Played from the command line: a new game on that world, outside every slot.
        SAVEDGAMESLOT = NO_SLOT;
        SAVEDGAMESTATS = 1;
        runningScreen.reset(new scLevel(this));
        runningScreen->start();
    } else if (Engine::didAbortLastTime()) {
        SAVEDGAMESTATS = 2;
        scLevel* level = new scLevel(this);
        runningScreen.reset(level);
        level->start();
        const bool resumed = level->loadGameFromFile(true);
        Engine::clearAbortion();
        if (!resumed) {
            // Marked, but nothing readable was saved: the title, as after a normal exit.
            std::printf("The emergency save cannot be read; starting at the title.\n");
            setCurrentScreen(new scTitle(this));
        }
    } else {
        runningScreen.reset(new scStartup(this));
        runningScreen->start();
    }
    initOverlay();
}

void Game::update() {
    if (switchAsked) {
        switchAsked = false;
        // The old screen ends and is gone before the new one starts.
        if (runningScreen) runningScreen->end();
        runningScreen = std::move(pendingScreen);
        if (runningScreen) runningScreen->start();
    }
    // A switch asked for inside start() waits for the next frame like any other.
    if (runningScreen) runningScreen->run();
}

void Game::end() {
    freeOverlay();
    // Only a screen that has started is ended; a replacement asked for in the last frame never
    // started and is only deleted.
    if (runningScreen) runningScreen->end();
    runningScreen.reset();
    pendingScreen.reset();
    switchAsked = false;
}

cScreen* Game::getCurrentScreen() { return switchAsked ? pendingScreen.get() : runningScreen.get(); }

void Game::setCurrentScreen(cScreen* screen) {
    // Asking again for the screen that runs takes back a switch asked for earlier.
    if (screen && screen == runningScreen.get()) {
        pendingScreen.reset();
        switchAsked = false;
        return;
    }
    if (screen != pendingScreen.get()) pendingScreen.reset(screen);
    switchAsked = true;
}

cScreen* Game::getRunningScreen() { return runningScreen.get(); }
Engine* Game::getEngine() { return engine; }
std::string Game::getSaveDataName() { return saveDataName; }
void Game::setSaveDataName(const std::string& name) { saveDataName = name; }

std::string Game::getSaveFilePathFromID(const std::string& name, int id) {
    std::string relative = "Quorvant Data/saves/" + name + "_slot" + std::to_string(id) + ".sav";
    std::printf("Saving file to %s\n", relative.c_str());
    return DocumentResource(relative);
}

bool Game::getFocus() { return currentInput().focus; }
bool Game::detectInputLeft() { return currentInput().left && getFocus(); }
bool Game::detectInputRight() { return currentInput().right && getFocus(); }
bool Game::detectInputJump() { return currentInput().jump && getFocus(); }
bool Game::detectInputAction() { return currentInput().action && getFocus(); }
bool Game::detectInputPause() { return currentInput().pause && getFocus(); }
bool Game::detectInputMenuButton() { return detectInputAction() && getFocus(); }

namespace {
// A key the menus take besides the configured ones, held, and bound to no control that acts in
// the menus or the pause menu (the jump key does nothing there).
bool spareMenuKeyHeld(int code) {
    if (code == GAMEOPTIONSSTRUCT::keyLeft || code == GAMEOPTIONSSTRUCT::keyRight ||
        code == GAMEOPTIONSSTRUCT::keyAction || code == GAMEOPTIONSSTRUCT::keyPause)
        return false;
    return currentInput().keyHeld(code);
}
}  // namespace

bool Game::detectMenuLeft() { return detectInputLeft() || (spareMenuKeyHeld(sf::Keyboard::Up) && getFocus()); }
bool Game::detectMenuRight() { return detectInputRight() || (spareMenuKeyHeld(sf::Keyboard::Down) && getFocus()); }
bool Game::detectMenuConfirm() {
    const InputSnapshot& in = currentInput();
    const bool alt = in.keyHeld(sf::Keyboard::LAlt) || in.keyHeld(sf::Keyboard::RAlt);
    return detectInputMenuButton() || (!alt && spareMenuKeyHeld(sf::Keyboard::Return) && getFocus());
}

void Game::playSound(BufferedSound* sound) {
    if (sound && GAMEOPTIONSSTRUCT::soundEnabled != 0) sound->play();
}

void Game::playMusic(BGM* music) {
    if (music && GAMEOPTIONSSTRUCT::musicEnabled != 0) music->play();
}

void Game::loopMusic(BGM* music) {
    if (music && GAMEOPTIONSSTRUCT::musicEnabled != 0) music->loop();
}

void Game::initOverlay() {
    overlayTexture = ResourceManager::loadTexture("overlay.png");
    overlaySprite = new Sprite(engine, overlayTexture, 360, 216, 60, 0, 360, 216);
    // The overlay outlives every screen: keep it out of their clearing by id.
    overlaySprite->removeFromSemiAutomaticMemory();
}

void Game::drawOverlay() {
    if (!hasWindow() || !overlaySprite) return;
    glBindTexture(GL_TEXTURE_2D, overlayTexture->getTexture());
    overlaySprite->setPosition(0, 0);
    overlaySprite->draw();
}

void Game::freeOverlay() {
    delete overlaySprite;
    overlaySprite = nullptr;
    if (overlayTexture) {
        overlayTexture->release();
        delete overlayTexture;
        overlayTexture = nullptr;
    }
}

bool Game::mouseCheckSquare(int x, int y, int cell, int w, int h) {
    const InputSnapshot& input = currentInput();
    // A pointer left of or above the window would truncate onto the first cell.
    if (input.mouseX < 0 || input.mouseY < 0) return false;
    sf::Vector2<int> p = engine->fixMousePositionForScreenSize({input.mouseX, input.mouseY});
    return x * cell <= p.x && p.x < (x + w) * cell && y * cell <= p.y && p.y < (y + h) * cell;
}
