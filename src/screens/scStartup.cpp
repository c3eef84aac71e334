#include "screens/scStartup.h"

scStartup::scStartup(Game* g) : cScreen(g) {}
std::string scStartup::getName() { return "startup"; }
