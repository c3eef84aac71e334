#pragma once
// Stand-in for the level screen until the real one lands: runs no world, and its emergency save
// is an empty saved-game file.
#include "app/cScreen.h"

class scLevel : public cScreen {
public:
    explicit scLevel(Game* game);
    std::string getName() override;
    void saveGameToFile(int mode);
    void loadGameFromFile(bool emergency);
};
