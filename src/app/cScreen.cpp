/*
 * Gives every screen hook a default that does nothing or returns an empty string, so screens
 * override only what they need.
 */
#include "app/cScreen.h"

cScreen::cScreen() : game(nullptr) {}
cScreen::cScreen(Game* g) : game(g) {}
cScreen::~cScreen() {}

void cScreen::start() {}
void cScreen::run() {}
void cScreen::end() {}
std::string cScreen::getName() { return ""; }
void cScreen::onContextLoss() {}
std::string cScreen::traceExtra() { return ""; }
Game* cScreen::getGame() { return game; }
