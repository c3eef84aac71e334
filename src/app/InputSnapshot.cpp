/*
 * Holds the current frame's input for the whole program, replaced whole by its setter, and derives
 * the five controls from held keys.
 */
#include "app/InputSnapshot.h"

#include "app/GameOptions.h"

namespace {
InputSnapshot frameInput;
}

const InputSnapshot& currentInput() { return frameInput; }
void setCurrentInput(const InputSnapshot& snapshot) { frameInput = snapshot; }

void mapControlsFromKeys(InputSnapshot& in) {
    in.left = in.keyHeld(GAMEOPTIONSSTRUCT::keyLeft);
    in.right = in.keyHeld(GAMEOPTIONSSTRUCT::keyRight);
    in.jump = in.keyHeld(GAMEOPTIONSSTRUCT::keyJump);
    in.action = in.keyHeld(GAMEOPTIONSSTRUCT::keyAction);
    in.pause = in.keyHeld(GAMEOPTIONSSTRUCT::keyPause);
}

void markKeyPressed(InputSnapshot& in, int code, bool controlsFromKeys) {
    // SFML reports a key it does not know as -1, which would index outside the 101 bits.
    if (code < 0 || code >= static_cast<int>(in.keys.size())) return;
    in.keys[code] = true;
    if (controlsFromKeys) mapControlsFromKeys(in);
}
