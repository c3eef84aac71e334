#pragma once
// The game object: owns the current screen, switches screens at the start of a frame and offers
// the services every screen shares (input, focus, sound, overlay, mouse tests, save paths).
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

    void start();
    void update();
    void end();

    cScreen* getCurrentScreen();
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
    cScreen* currentScreen;
    cScreen* runningScreen;
    GLtexture* overlayTexture;
    Sprite* overlaySprite;
    std::string saveDataName;
};
