#pragma once
// One snapshot of the player's input per frame. The main loop fills it at the top of each frame,
// from the keyboard and mouse or from a replay file; the game's input tests read only this, so
// every screen runs the same with a window, headless or under a replay.
#include <bitset>

struct InputSnapshot {
    // The five configurable controls, held down in this frame.
    bool left = false;
    bool right = false;
    bool jump = false;
    bool action = false;
    bool pause = false;
    // Whether the game window receives keyboard input (always true headless and in a replay).
    bool focus = true;
    // Keys held, by sf::Keyboard::Key code, among those the game watches: the five configured
    // keys, Return, Up, Down and both Alt and Control keys (asking the keyboard about every key
    // would cost several milliseconds a frame). Only a real keyboard fills it.
    std::bitset<101> keys;
    // Pointer in window pixels and the left button. Off the window (-1, -1) when there is none.
    int mouseX = -1;
    int mouseY = -1;
    bool mouseLeft = false;

    bool keyHeld(int code) const { return code >= 0 && code < 101 && keys[code]; }
};

// Sets the five controls from the held keys and the configured key codes.
void mapControlsFromKeys(InputSnapshot& snapshot);
// A key went down during this frame: it counts as held in this frame even when it was released
// again before the keyboard was read (a tap shorter than a frame). The five controls follow
// unless a replay decides them.
void markKeyPressed(InputSnapshot& snapshot, int code, bool controlsFromKeys);

const InputSnapshot& currentInput();
void setCurrentInput(const InputSnapshot& snapshot);
