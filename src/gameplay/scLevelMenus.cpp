// Stand-in for the status bar and the level's menus; the real version
// replaces this file.
#include "gameplay/scLevel.h"

bool scLevel::renderText(const std::string&, float, float, unsigned char) { return false; }
bool scLevel::renderTextX(const std::string&, float, float, unsigned char) { return false; }
void scLevel::activateSaveMachine(const std::string& name)
{
    lastSaveLocation = name;
    commitRespawnState();
    saveDialogOpen = true;
    pauseCursor = 1;
    menuButtonLast = true;
}
void scLevel::drawStatusBar() {}
void scLevel::runSaveQuestion() { saveDialogOpen = false; }
void scLevel::runPauseMenu() {}
std::string scLevel::playTimeText(int seconds) { return std::to_string(seconds) + "S"; }
