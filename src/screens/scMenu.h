#pragma once
// Stand-in for the menu screen until the real one lands: shows nothing.
#include "app/cScreen.h"

class scMenu : public cScreen {
public:
    explicit scMenu(Game* game);
    std::string getName() override;
};
