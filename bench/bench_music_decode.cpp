// Decode time of every music track, whole. The game streams its tracks instead; this shows what
// a whole decode would cost inside a frame, set against the 33 ms frame budget (30 frames per
// second). "MusicLoad" is the game's path (before streaming: sf::SoundBuffer::loadFromFile, decode
// and hand the samples to OpenAL), "MusicDecode" the decode alone; "MusicWorstLoad" loads every
// track once per iteration and reports the slowest.
#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <SFML/System/Clock.hpp>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const double kFrameBudgetMs = 1000.0 / 30.0;

const char* const kTracks[] = {
    "bgm_another", "bgm_magma", "bgm_jungle", "bgm_egypt", "bgm_crap", "bgm_slimey", "bgm_stuff",
    "bgm_desert", "bgm_water", "bgm_ruins", "bgm_thing", "bgm_moar", "bgm_special", "bgm_boss",
    "bgm_boss2", "bgm_credits", "bgm_255", "bgm_startup", "bgm_title", "bgm_story_ship", "bgm_ingest",
};

std::string trackPath(const std::string& name) { return std::string(QV_BUILD_RESOURCES) + "/" + name + ".ogg"; }

void reportAgainstBudget(benchmark::State& state, double ms) {
    state.counters["ms"] = ms;
    state.counters["of_budget"] = ms / kFrameBudgetMs;
}

void loadTrack(benchmark::State& state, const std::string& name) {
    const std::string path = trackPath(name);
    double totalMs = 0;
    for (auto _ : state) {
        sf::Clock clock;
        sf::SoundBuffer buffer;
        if (!buffer.loadFromFile(path)) {
            state.SkipWithError(("cannot load " + path).c_str());
            return;
        }
        totalMs += clock.getElapsedTime().asMicroseconds() / 1000.0;
        benchmark::DoNotOptimize(buffer.getSampleCount());
    }
    reportAgainstBudget(state, totalMs / double(state.iterations()));
}

void decodeTrack(benchmark::State& state, const std::string& name) {
    const std::string path = trackPath(name);
    std::vector<sf::Int16> samples;
    double totalMs = 0;
    for (auto _ : state) {
        sf::Clock clock;
        sf::InputSoundFile file;
        if (!file.openFromFile(path)) {
            state.SkipWithError(("cannot open " + path).c_str());
            return;
        }
        samples.resize(size_t(file.getSampleCount()));
        benchmark::DoNotOptimize(file.read(samples.data(), samples.size()));
        totalMs += clock.getElapsedTime().asMicroseconds() / 1000.0;
    }
    reportAgainstBudget(state, totalMs / double(state.iterations()));
}

void worstLoad(benchmark::State& state) {
    double worstMs = 0;
    std::string worstName;
    for (auto _ : state) {
        for (const char* name : kTracks) {
            sf::Clock clock;
            sf::SoundBuffer buffer;
            if (!buffer.loadFromFile(trackPath(name))) {
                state.SkipWithError(("cannot load " + trackPath(name)).c_str());
                return;
            }
            double ms = clock.getElapsedTime().asMicroseconds() / 1000.0;
            if (ms > worstMs) {
                worstMs = ms;
                worstName = name;
            }
        }
    }
    reportAgainstBudget(state, worstMs);
    state.SetLabel("slowest: " + worstName + (worstMs > kFrameBudgetMs ? " (over the frame budget)" : " (within the frame budget)"));
}

const bool kRegistered = [] {
    // The benchmarks need no sound card; a real device is used when one is configured.
    setenv("ALSOFT_DRIVERS", "null", 0);
    for (const char* name : kTracks) {
        benchmark::RegisterBenchmark((std::string("MusicLoad/") + name).c_str(), loadTrack, std::string(name))
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("MusicDecode/") + name).c_str(), decodeTrack, std::string(name))
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("MusicWorstLoad", worstLoad)->Unit(benchmark::kMillisecond)->Iterations(5);
    return true;
}();

}  // namespace
