// Stand-in for the saved-game code of the level screen; the real version
// replaces this file.
#include "gameplay/scLevel.h"

WFile* scLevel::obtainSaveFileHandleForOpening(bool) { return nullptr; }
WFile* scLevel::obtainSaveFileHandleForSaving(bool) { return nullptr; }
void scLevel::saveGameToFile(int) {}
void scLevel::loadGameFromFile(bool) {}
