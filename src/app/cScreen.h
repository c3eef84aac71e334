#pragma once
// Base of every screen. The game object runs one screen at a time: start() once, run() every
// frame, end() when replaced. getName() decides how the main loop treats Escape and closing.
#include <string>

class Game;

class cScreen {
public:
    cScreen();
    explicit cScreen(Game* game);

    virtual void start();
    virtual void run();
    virtual void end();
    virtual std::string getName();
    // The window and its drawing context were re-created (full-screen toggle).
    virtual void onContextLoss();
    // Extra members for this frame's trace line: `"key": value, ...` without braces or a leading
    // comma; empty for none.
    virtual std::string traceExtra();

    virtual ~cScreen();

    Game* getGame();

protected:
    Game* game;
};
