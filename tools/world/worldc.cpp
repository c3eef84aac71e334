// qvworld SOURCE OUT: compiles a world's text source into a level file.
#include "world/LevelData.h"
#include "world/WorldSource.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qvworld SOURCE OUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "qvworld: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto level = std::make_unique<LevelData>();
    WorldSummary summary;
    std::string error;
    if (!buildWorldFromSource(text.str(), *level, &summary, error)) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!level->saveToFile(argv[2])) return 1;
    std::printf("qvworld: %d rooms, %d green, %d red, %d orbs, %d save points, %d triggers\n",
                summary.rooms, summary.green, summary.red, summary.orbs, summary.savePoints,
                summary.triggers);
    return 0;
}
