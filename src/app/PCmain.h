#pragma once
// Process-wide state of the main loop and the entry point behind main().
#include <cstdint>

namespace sf { class RenderWindow; }
class Engine;
class Editor;
class LevelData;

enum PROGRAM_STATE_ENUM : int32_t { STATE_ENGINE = 0, STATE_EDITOR = 1 };

// The one window. Headless runs never build it: test hasWindow() (media/GLtexture.h) before
// touching it, and close the program with closeApp() rather than App.close().
extern sf::RenderWindow& App;
extern Engine eng;
extern Editor* editPtr;
extern PROGRAM_STATE_ENUM PROGRAM_STATE;
extern int32_t previousState;
extern bool obtainLevelFromData;
extern LevelData* levelPointerToUse;
// Code of the last key press the loop took; 101 means none.
extern int32_t lastKeyPressed;

// Builds the window object (not yet open); runs with a window call it once before opening App.
void buildAppWindow();
// Marks a run without a window as going on (appIsOpen() true until closeApp()).
void startHeadlessRun();
// Closes the window (or ends a headless run): the loop stops after the current frame.
void closeApp();
// Whether the program is still running (the window is open, or a headless run goes on).
bool appIsOpen();

void StartState(PROGRAM_STATE_ENUM state);
void EndState(PROGRAM_STATE_ENUM state);

// The whole program: parses the command line, runs the loop, returns the exit status.
int runProgram(int argc, char** argv);
