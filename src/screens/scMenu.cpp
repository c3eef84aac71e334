#include "screens/scMenu.h"

scMenu::scMenu(Game* g) : cScreen(g) {}
std::string scMenu::getName() { return "menu"; }
