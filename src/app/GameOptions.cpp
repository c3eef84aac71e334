#include "app/GameOptions.h"

// Values before any settings file is read.
int GAMEOPTIONSSTRUCT::graphicsMode = 0;
int GAMEOPTIONSSTRUCT::soundEnabled = 0;
int GAMEOPTIONSSTRUCT::musicEnabled = 0;
int GAMEOPTIONSSTRUCT::keyLeft = 71;    // Left arrow
int GAMEOPTIONSSTRUCT::keyRight = 72;   // Right arrow
int GAMEOPTIONSSTRUCT::keyJump = 73;    // Up arrow
int GAMEOPTIONSSTRUCT::keyAction = 23;  // X
int GAMEOPTIONSSTRUCT::fullscreen = 0;
int GAMEOPTIONSSTRUCT::keyPause = 36;   // Escape
