// One headless frame of a room crowded with creatures, for the cost of collision queries as the
// entity count grows: a room of 8 x 6 chunks with floors every four rows, N ground creatures
// (slimes, crawlers, walkers and yetis) spread over it at random, and the player walking left
// and right and shooting. "entities" is the mean count in the list over the run.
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

constexpr int ROOM_CHUNKS_X = 8, ROOM_CHUNKS_Y = 6;
constexpr int ROOM_W = 15 * ROOM_CHUNKS_X, ROOM_H = 8 * ROOM_CHUNKS_Y;

std::unique_ptr<LevelData> crowdedRoom(int creatures) {
    auto w = std::make_unique<LevelData>();
    auto put = [&](int x, int y, unsigned char t, unsigned char c) {
        w->set(x, y, t);
        w->setColor(x, y, c);
    };
    for (int cx = 0; cx < ROOM_CHUNKS_X; ++cx)
        for (int cy = 0; cy < ROOM_CHUNKS_Y; ++cy) w->setViewID(cx, cy, 5);
    for (int x = 0; x < ROOM_W; ++x) {
        put(x, 0, TILE_STONE, 11);
        for (int y = 4; y < ROOM_H; y += 4) put(x, y, TILE_STONE, 11);
        put(x, ROOM_H - 1, TILE_STONE, 11);
    }
    for (int y = 0; y < ROOM_H; ++y) {
        put(0, y, TILE_STONE, 11);
        put(ROOM_W - 1, y, TILE_STONE, 11);
    }
    w->setPlayerStart(3, 2);
    const unsigned char kinds[] = {TILE_SLIME, TILE_SLIME, TILE_CRAWLER, TILE_WALKER, TILE_YETI};
    std::srand(7);
    for (int placed = 0; placed < creatures;) {
        const int x = 6 + std::rand() % (ROOM_W - 8), y = 1 + std::rand() % (ROOM_H - 2);
        if (w->get(x, y) != 0 || y % 4 == 0) continue;
        put(x, y, kinds[placed % 5], 6);
        ++placed;
    }
    return w;
}

void BM_CrowdedRoomFrame(benchmark::State& state) {
    const auto data = std::filesystem::temp_directory_path() / "quorvant-bench";
    std::filesystem::create_directories(data);
    setDocumentFolderOverride(data.string());
    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    GAMEOPTIONSSTRUCT::musicEnabled = 0;
    std::unique_ptr<LevelData> world = crowdedRoom(static_cast<int>(state.range(0)));
    obtainLevelFromData = true;
    levelPointerToUse = world.get();
    SAVEDGAMESLOT = 0xFFFFFFFF;
    SAVEDGAMESTATS = 1;
    std::srand(3);
    Game game(&eng);
    auto level = std::make_unique<scLevel>(&game);
    level->start();

    InputSnapshot left, right;
    left.left = true;
    right.right = true;
    long frame = 0;
    size_t entities = 0;
    for (auto _ : state) {
        InputSnapshot in = (frame / 20) % 2 ? left : right;
        in.action = frame % 8 < 4;
        setCurrentInput(in);
        level->run();
        entities += level->getEntities()->size();
        ++frame;
    }
    state.counters["entities"] = benchmark::Counter(static_cast<double>(entities) / static_cast<double>(frame));
    level->end();
    obtainLevelFromData = false;
    levelPointerToUse = nullptr;
}
BENCHMARK(BM_CrowdedRoomFrame)->Arg(300)->Arg(1200)->Arg(2400)->Unit(benchmark::kMicrosecond);

}  // namespace
