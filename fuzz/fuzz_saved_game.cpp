// Feeds arbitrary bytes to the level's saved-game loader as the emergency save, in a temporary
// data folder that holds one small custom world. Runs without a window.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include <SFML/System/Err.hpp>

#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/PCmain.h"
#include "app/RunOptions.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/TileManager.h"

namespace {

std::string savePath;
Game* game = nullptr;

void writeWorld(const std::string& path) {
    auto world = std::make_unique<LevelData>();
    world->setPlayerStart(2, 5);
    for (int x = 0; x < 30; ++x) world->set(x, 6, TILE_STONE);
    world->setSavePoint(20, 5, "A");
    world->setViewID(0, 0, 1);
    world->setViewID(1, 0, 1);
    world->saveToFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::string dir = std::filesystem::temp_directory_path() / ("quorvant-fuzz-saves-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir + "/Quorvant Data/levels");
    std::filesystem::create_directories(dir + "/Quorvant Data/saves");
    setDocumentFolderOverride(dir);
    runOptions.headless = true;
    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    GAMEOPTIONSSTRUCT::musicEnabled = 0;
    writeWorld(dir + "/Quorvant Data/levels/fixture.dat");
    savePath = dir + "/Quorvant Data/saves/sudden.stop";
    game = new Game(&eng);
    // Keep the log quiet: the loader reports every oddity of the input on standard output, and
    // the audio library every missing track (the fuzz build has no resources).
    std::freopen("/dev/null", "w", stdout);
    sf::err().rdbuf(nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::ofstream out(savePath, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    game->setSaveDataName("fixture");
    SAVEDGAMESLOT = 0;
    auto level = std::make_unique<scLevel>(game);
    level->loadGameFromFile(true);
    // A few frames of play on what was loaded: the restored entities must be fit to run.
    for (int frame = 0; frame < 3; ++frame) level->run();
    level->end();
    return 0;
}
