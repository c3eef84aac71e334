#pragma once
// Window-level input of the game state, taken by the main loop.
class Game;

// The close request, or Escape outside the level screen: back to the editor in test play,
// otherwise by the current screen's name (startup, story and title end the program, the main
// menu goes to the title, every other screen to the main menu).
void handleLeaveRequest(Game* game);
// A key press the loop took: remembers it for the options screen and handles Escape.
void handleKeyPress(Game* game, int code);
