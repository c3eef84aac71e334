// Media costs inside a frame: decoding a whole music track on load, building and moving sprites.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/Engine.h"
#include "media/BGM.h"
#include "media/Sprite.h"
#include "platform/OSX.h"

namespace {
// The largest music track in the resources, the worst case of a load inside a frame.
std::string largestTrack() {
    std::string best;
    std::uintmax_t bestSize = 0;
    for (const auto& entry : std::filesystem::directory_iterator(QV_BUILD_RESOURCES)) {
        if (entry.path().extension() != ".ogg") continue;
        if (entry.file_size() > bestSize) {
            bestSize = entry.file_size();
            best = entry.path().string();
        }
    }
    return best;
}

// Loads the largest track again and again, decoding it each time (cold) or reusing the kept
// samples (warm, what a level re-entering a part of the world gets).
void loadTrackRepeatedly(benchmark::State& state, bool cold) {
    std::string path = largestTrack();
    if (path.empty()) {
        state.SkipWithError("no music track in the resources");
        return;
    }
    for (auto _ : state) {
        if (cold) BGM::staticForgetDecodedTracks();
        BGM track;
        benchmark::DoNotOptimize(track.load(path));
        BGM::staticLoadedPointers.clear();
        BGM::staticLoadedIDs.clear();
    }
    state.SetLabel(std::filesystem::path(path).filename().string());
}
void BM_MusicTrackLoadCold(benchmark::State& state) { loadTrackRepeatedly(state, true); }
void BM_MusicTrackLoadWarm(benchmark::State& state) { loadTrackRepeatedly(state, false); }
BENCHMARK(BM_MusicTrackLoadCold)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MusicTrackLoadWarm)->Unit(benchmark::kMicrosecond);

void BM_SpriteMoveAndRegister(benchmark::State& state) {
    Engine engine;
    engine.forceSetOrientation(3);
    for (auto _ : state) {
        Sprite::staticSetSpriteLoadingID(1);
        for (int i = 0; i < 500; ++i) {
            Sprite* s = engine.createSprite(nullptr, 24, 24, 0, 0, 8, 8);
            s->setPosition(static_cast<float>(i % 360), static_cast<float>(i % 216));
        }
        Sprite::staticClearAllSpritesWithID(1);
    }
}
BENCHMARK(BM_SpriteMoveAndRegister)->Unit(benchmark::kMicrosecond);
}  // namespace
