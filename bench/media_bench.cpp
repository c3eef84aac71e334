// Media costs inside a frame: starting and stopping a music track, building and moving sprites.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include <SFML/System/Clock.hpp>

#include "app/Engine.h"
#include "media/BGM.h"
#include "media/Sprite.h"
#include "platform/OSX.h"

namespace {
// The largest music track in the resources, the worst case of a track started inside a frame.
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

// What a room change costs the main thread, phase by phase (wall-clock microseconds each, as
// counters): loading the largest track (open the file, read its header), starting it looping,
// and letting it go (the old track's end at the next change).
void BM_MusicTrackRoomChange(benchmark::State& state) {
    std::string path = largestTrack();
    if (path.empty()) {
        state.SkipWithError("no music track in the resources");
        return;
    }
    double loadUs = 0, startUs = 0, releaseUs = 0, worstUs = 0;
    for (auto _ : state) {
        sf::Clock clock;
        BGM* track = new BGM();
        benchmark::DoNotOptimize(track->load(path));
        const double loaded = clock.restart().asMicroseconds();
        track->loop();
        const double started = clock.restart().asMicroseconds();
        BGM::staticClearAll();
        const double released = clock.restart().asMicroseconds();
        // The streams let go of close on a worker; one room change at a time, as in play.
        state.PauseTiming();
        BGM::staticWaitForReleasedStreams();
        state.ResumeTiming();
        loadUs += loaded;
        startUs += started;
        releaseUs += released;
        worstUs = std::max(worstUs, loaded + started + released);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["load_us"] = loadUs / n;
    state.counters["start_us"] = startUs / n;
    state.counters["release_us"] = releaseUs / n;
    state.counters["worst_us"] = worstUs;
    state.SetLabel(std::filesystem::path(path).filename().string());
}
BENCHMARK(BM_MusicTrackRoomChange)->Unit(benchmark::kMicrosecond)->Iterations(100);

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
