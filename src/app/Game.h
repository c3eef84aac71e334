#pragma once
// The game object: owns the current screen, switches screens at the start of a frame and offers
// the services every screen shares (input, focus, sound, overlay, mouse tests, save paths).
#include <memory>
#include <string>

class Engine;
class cScreen;
class GLtexture;
class Sprite;
class BGM;
class BufferedSound;

class Game {
public:
    explicit Game(Engine* engine);
    ~Game();

    void start();
    void update();
    void end();

    // The screen asked for last: the running one, or the one that takes over at the next update.
    cScreen* getCurrentScreen();
    // Asks for `screen` (made with new; the game owns it from here on) to take over at the start
    // of the next update. A replacement asked for earlier and never started is deleted.
    void setCurrentScreen(cScreen* screen);
    // The screen that ran in the last frame (null before the first).
    cScreen* getRunningScreen();
    Engine* getEngine();

    std::string getSaveDataName();
    void setSaveDataName(const std::string& name);
    std::string getSaveFilePathFromID(const std::string& name, int id);

    bool detectInputLeft();
    bool detectInputRight();
    bool detectInputJump();
    bool detectInputAction();
    bool detectInputPause();
    bool detectInputMenuButton();
    // The menus' moves and confirm: the configured left, right and action keys, and besides them
    // Up, Down and Return, each only while it is not bound to a control of its own (Return not
    // while Alt is down: Alt+Return switches full screen).
    bool detectMenuLeft();
    bool detectMenuRight();
    bool detectMenuConfirm();
    bool getFocus();

    void playSound(BufferedSound* sound);
    void playMusic(BGM* music);
    void loopMusic(BGM* music);

    void initOverlay();
    void drawOverlay();
    void freeOverlay();

    bool mouseCheckSquare(int x, int y, int cell, int w, int h);

private:
    Engine* engine;
    // Every screen the game holds is deleted by these owners: the one that has started and runs,
    // and the one asked for that has not started yet (switchAsked: a switch is due, perhaps to
    // no screen at all).
    std::unique_ptr<cScreen> runningScreen;
    std::unique_ptr<cScreen> pendingScreen;
    bool switchAsked = false;
    GLtexture* overlayTexture;
    Sprite* overlaySprite;
    std::string saveDataName;
};
