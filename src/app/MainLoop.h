#pragma once
// Window-level input of the game state, taken by the main loop.
class Game;

// The close request, or Escape outside the level screen: back to the editor in test play,
// otherwise by the current screen's name (startup, story and title end the program, the main
// menu goes to the title, every other screen to the main menu).
void handleLeaveRequest(Game* game);
// A key press the loop took: remembers it for the options screen and handles Escape.
void handleKeyPress(Game* game, int code);

#include <functional>
// A program that plays the game itself (the route bot) sets this before runProgram: each frame,
// in place of the keyboard and any replay, it is asked for the controls of the frame (CONTROL_
// bits of app/Replay.h); returning false ends the run after the frames so far, as --frames does.
using FrameController = std::function<bool(long frame, unsigned& controls)>;
void setFrameController(FrameController controller);
