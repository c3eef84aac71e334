#include "gameplay/scLevel.h"

#include <cstdio>

#include "platform/OSX.h"

scLevel::scLevel(Game* g) : cScreen(g) {}
std::string scLevel::getName() { return "level"; }

void scLevel::saveGameToFile(int mode) {
    if (mode != 0) return;
    std::FILE* f = std::fopen(DocumentResource("Quorvant Data/saves/sudden.stop").c_str(), "wb");
    if (f) std::fclose(f);
}

void scLevel::loadGameFromFile(bool) {}
