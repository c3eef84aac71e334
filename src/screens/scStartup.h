#pragma once
// Stand-in for the startup screen until the real one lands: shows nothing.
#include "app/cScreen.h"

class scStartup : public cScreen {
public:
    explicit scStartup(Game* game);
    std::string getName() override;
};
