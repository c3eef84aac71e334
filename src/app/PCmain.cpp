// Process-wide state of the program and the two program states.
#include "app/PCmain.h"

#include <cstdio>
#include <new>

#include <SFML/Graphics/RenderWindow.hpp>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/RunOptions.h"
#include "app/cScreen.h"
#include "editor/Editor.h"
#include "gameplay/scLevel.h"
#include "screens/scMenu.h"

namespace {
// The window is built only when a run wants one: building any SFML window object sets up an
// OpenGL context, which needs a display.
alignas(sf::RenderWindow) unsigned char appStorage[sizeof(sf::RenderWindow)];
bool appBuilt = false;
bool headlessRunning = false;
}  // namespace

// Bound to raw storage at start-up: no window object exists behind this reference until
// buildAppWindow constructs one, which appBuilt records.
sf::RenderWindow& App = *reinterpret_cast<sf::RenderWindow*>(appStorage);
Engine eng;
Editor* editPtr = nullptr;
PROGRAM_STATE_ENUM PROGRAM_STATE = STATE_ENGINE;
int32_t previousState = STATE_ENGINE;
bool obtainLevelFromData = false;
LevelData* levelPointerToUse = nullptr;
int32_t lastKeyPressed = 101;

void buildAppWindow() {
    if (appBuilt) return;
    // Constructs the window at the address App already refers to; the early return above keeps a
    // second call from constructing over a live window.
    new (appStorage) sf::RenderWindow();
    appBuilt = true;
}

void startHeadlessRun() { headlessRunning = true; }

void closeApp() {
    if (appBuilt) App.close();
    headlessRunning = false;
}

bool appIsOpen() { return appBuilt ? App.isOpen() : headlessRunning; }

void StartState(PROGRAM_STATE_ENUM state) {
    std::printf("BEGIN StartState()\n");
    if (state == STATE_EDITOR) {
        std::printf("STATE_EDITOR\n");
        if (editPtr) editPtr->start(App);
    } else if (state == STATE_ENGINE) {
        std::printf("STATE_ENGINE\n");
        eng.start(720, 432, 3, appBuilt ? &App : nullptr, "Quorvant");
        Game* game = eng.getGame();
        game->start();
        // Asked for after start(), so a screen chosen here displaces one start() may have asked
        // for that has not begun. On the first start neither branch applies, because previousState
        // begins as STATE_ENGINE.
        if (obtainLevelFromData) {
            std::printf("WOOHA\n");
            game->setCurrentScreen(new scLevel(game));
        } else if (previousState == STATE_EDITOR) {
            game->setCurrentScreen(new scMenu(game));
        }
    } else {
        std::printf("OH CRAP\n");
    }
    // Comes after the state's start because the game state re-creates the window, and SFML gives a
    // re-created window default pacing again.
    if (appBuilt) applyFramePacing(App);
    std::printf("END StartState()\n");
}

void EndState(PROGRAM_STATE_ENUM state) {
    std::printf("BEGIN EndState()\n");
    if (state == STATE_EDITOR) {
        std::printf("STATE_EDITOR\n");
        if (editPtr) editPtr->end();
    } else if (state == STATE_ENGINE) {
        std::printf("STATE_ENGINE\n");
        Game* game = eng.getGame();
        // The game is reached through the engine, so it ends before the engine does.
        if (game) game->end();
        eng.end();
    }
    std::printf("END EndState()\n");
}
