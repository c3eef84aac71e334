#pragma once
// Game controllers as a second source of the five controls. Each frame the main loop reads every
// connected pad into the same input snapshot as the keyboard, so every screen, menu and the level
// work with either, or both at once.
//
// Layout (the usual numbering of Linux drivers for pads of the common shape):
//   left stick or d-pad left / right   left / right
//   button 0 (A, the lower face button) jump
//   button 2 (X, the left face button)  action (also the menus' confirm)
//   button 1 (B, the right face button) action as well
//   button 7 (Start)                    pause
#include <functional>

struct InputSnapshot;

// One pad as the game reads it.
struct PadState {
    bool connected = false;
    float stickX = 0;    // -100 (left) .. 100 (right)
    float dpadX = 0;     // the same for the d-pad (SFML's PovX)
    unsigned buttons = 0;  // bit n: button n held
};

const unsigned int PAD_JUMP_BUTTON = 0;
const unsigned int PAD_ACTION_BUTTON = 2;
const unsigned int PAD_SECOND_ACTION_BUTTON = 1;
const unsigned int PAD_PAUSE_BUTTON = 7;
// How many pads are read (SFML's sf::Joystick::Count).
const unsigned int PAD_COUNT = 8;

// Adds the controls one pad holds to those already in the snapshot (never releases one).
void addPadControls(const PadState& pad, InputSnapshot& in);

// Where pad states come from: SFML's joysticks by default (with a window; a headless run reads no
// real pads, so it stays the same on every machine), or a stand-in set by a test or a tool.
using PadReader = std::function<PadState(unsigned int index)>;
void setPadReader(PadReader reader);  // an empty reader brings back the default
// Adds every connected pad's controls to the snapshot.
void addAllPadControls(InputSnapshot& in, bool withWindow);
