// One headless frame of the busiest fixture room: the update pass over a room full of creatures,
// the camera, and the drawing of tiles, entities and status bar into the windowless layer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/PCmain.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/TileManager.h"

namespace {

// A two-chunk room: the player paces in a walled pocket while slimes, crawlers, yetis, walkers,
// a hive and a dragon move about over water, magma and stone.
std::unique_ptr<LevelData> busiestRoom()
{
    auto w = std::make_unique<LevelData>();
    auto put = [&](int x, int y, unsigned char t, unsigned char c) {
        w->set(x, y, t);
        w->setColor(x, y, c);
    };
    w->setViewID(0, 0, 5);
    w->setViewID(1, 0, 5);
    for (int x = 0; x < 30; ++x) {
        put(x, 0, TILE_STONE, 11);
        put(x, 7, TILE_STONE, 11);
    }
    for (int y = 0; y < 8; ++y) {
        put(0, y, TILE_STONE, 11);
        put(29, y, TILE_STONE, 11);
    }
    // The player's pocket, top left.
    for (int x = 1; x <= 4; ++x) put(x, 3, TILE_STONE, 11);
    put(4, 1, TILE_STONE, 11);
    put(4, 2, TILE_STONE, 11);
    w->setPlayerStart(2, 2);
    // Water and magma along the floor, a ledge above.
    for (int x = 6; x <= 10; ++x) put(x, 6, TILE_WATER, 10);
    for (int x = 20; x <= 22; ++x) put(x, 6, TILE_MAGMA, 2);
    for (int x = 12; x <= 18; ++x) put(x, 4, TILE_BRICK, 12);
    const struct {
        int x, y;
        unsigned char tile, colour;
    } creatures[] = {
        {5, 6, TILE_SLIME, 6},    {8, 5, TILE_SLIME, 6},    {11, 6, TILE_SLIME, 2},   {13, 6, TILE_SLIME, 6},
        {15, 6, TILE_SLIME, 3},   {17, 6, TILE_SLIME, 6},   {19, 6, TILE_SLIME, 6},   {24, 6, TILE_SLIME, 6},
        {13, 3, TILE_CRAWLER, 6}, {15, 3, TILE_CRAWLER, 6}, {17, 3, TILE_CRAWLER, 2}, {25, 6, TILE_YETI, 6},
        {27, 6, TILE_WALKER, 6},  {26, 2, TILE_HIVE, 6},    {21, 5, TILE_DRAGON, 2},  {9, 2, TILE_ORB, 14},
    };
    for (const auto& c : creatures) put(c.x, c.y, c.tile, c.colour);
    return w;
}

}  // namespace

static void BM_BusiestFixtureRoomFrame(benchmark::State& state)
{
    const auto data = std::filesystem::temp_directory_path() / "quorvant-bench";
    std::filesystem::create_directories(data);
    setDocumentFolderOverride(data.string());
    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    GAMEOPTIONSSTRUCT::musicEnabled = 0;
    std::srand(3);
    std::unique_ptr<LevelData> world = busiestRoom();
    obtainLevelFromData = true;
    levelPointerToUse = world.get();
    SAVEDGAMESLOT = 0xFFFFFFFF;
    SAVEDGAMESTATS = 1;
    Game game(&eng);
    auto level = std::make_unique<scLevel>(&game);
    level->start();

    InputSnapshot left, right;
    left.left = true;
    right.right = true;
    long frame = 0;
    size_t entities = 0;
    for (auto _ : state) {
        setCurrentInput((frame++ / 20) % 2 ? left : right);
        level->run();
        entities += level->getEntities()->size();
    }
    state.counters["entities"] = benchmark::Counter((double)entities / (double)frame);
    state.counters["deaths"] = level->statisticDeaths;
    level->end();
    obtainLevelFromData = false;
    levelPointerToUse = nullptr;
}
BENCHMARK(BM_BusiestFixtureRoomFrame)->Unit(benchmark::kMicrosecond);
