#pragma once
// Stand-in for the title screen until the real one lands: shows nothing.
#include "app/cScreen.h"

class scTitle : public cScreen {
public:
    explicit scTitle(Game* game);
    std::string getName() override;
};
