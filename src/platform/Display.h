#pragma once
// Whether the game can open a window at all, asked before any window object is built: the
// windowing library aborts the whole process when it cannot reach a display.
#include <string>

// True when an X display can be reached; otherwise `why` says what is missing.
bool displayReachable(std::string& why);
