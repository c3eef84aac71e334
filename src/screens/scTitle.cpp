#include "screens/scTitle.h"

scTitle::scTitle(Game* g) : cScreen(g) {}
std::string scTitle::getName() { return "title"; }
