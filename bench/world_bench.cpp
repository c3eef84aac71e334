// World data benchmarks: loading a full level file against reading its bytes once, copying a
// world against a plain copy of its planes, and flood-filling the whole empty grid.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "world/LevelData.h"

namespace {

constexpr std::size_t kPlanesBytes = 3u * LevelData::WIDTH * LevelData::HEIGHT;

// A level file with every one of the 1024 x 512 tiles in use, written once per run.
const std::string& fullLevelPath() {
    static const std::string path = [] {
        const std::string p = "/tmp/quorvant-bench-full-" + std::to_string(getpid()) + ".dat";
        auto w = std::make_unique<LevelData>();
        for (int y = 0; y < LevelData::HEIGHT; ++y)
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                w->set(x, y, static_cast<unsigned char>(1 + (x * 7 + y * 13) % 112));
                w->setColor(x, y, static_cast<unsigned char>(x + y));
            }
        for (int cy = 0; cy < 64; ++cy)
            for (int cx = 0; cx < 69; ++cx) w->setViewID(cx, cy, static_cast<unsigned char>(cx % 200));
        for (int i = 0; i < 200; ++i) w->addTrigger(i, 0, i, 1);
        for (int i = 0; i < 50; ++i) w->setSavePoint(i, 2, "save point " + std::to_string(i));
        w->setPlayerStart(3, 3);
        if (!w->saveToFile(p)) std::abort();
        return p;
    }();
    // Registered after `path` exists, so it runs before `path` is destroyed.
    static const bool removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
    (void)removedAtExit;
    return path;
}

// Sends the loaders' progress lines to /dev/null while a benchmark loop runs.
class QuietStdout {
public:
    QuietStdout() {
        std::fflush(stdout);
        saved = dup(1);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        ::close(null);
    }
    ~QuietStdout() {
        std::fflush(stdout);
        dup2(saved, 1);
        ::close(saved);
    }

private:
    int saved;
};

void BM_ReadLevelBytesOnce(benchmark::State& state) {
    const std::string& path = fullLevelPath();
    std::vector<unsigned char> buffer(4 << 20);
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY);
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        ::close(fd);
        benchmark::DoNotOptimize(got);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ReadLevelBytesOnce)->Unit(benchmark::kMicrosecond);

void BM_LoadFullLevel(benchmark::State& state) {
    const std::string& path = fullLevelPath();
    auto w = std::make_unique<LevelData>();
    QuietStdout quiet;
    for (auto _ : state) {
        if (!w->loadFromFile(path)) state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    state.counters["tiles"] = w->getoptimalwidth() * w->getoptimalheight();
}
BENCHMARK(BM_LoadFullLevel)->Unit(benchmark::kMicrosecond);

void BM_MemcpyOfThePlanes(benchmark::State& state) {
    std::vector<unsigned char> from(kPlanesBytes, 7), to(kPlanesBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kPlanesBytes);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyOfThePlanes)->Unit(benchmark::kMicrosecond);

void BM_CopyLevelData(benchmark::State& state) {
    auto from = std::make_unique<LevelData>();
    {
        QuietStdout quiet;
        from->loadFromFile(fullLevelPath());
    }
    auto to = std::make_unique<LevelData>();
    for (auto _ : state) {
        *to = *from;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyLevelData)->Unit(benchmark::kMicrosecond);

// The whole empty grid from (0, 0); the argument is the editor flag (undo records kept or not).
void BM_FillWholeEmptyGrid(benchmark::State& state) {
    auto w = std::make_unique<LevelData>();
    for (auto _ : state) {
        state.PauseTiming();
        w->setInEditor(false);
        w->clear(0);
        w->clearUndoes();
        w->setInEditor(state.range(0) != 0);
        w->increaseUndoLevel();
        state.ResumeTiming();
        w->fill(0, 0, 2, 3);
        benchmark::ClobberMemory();
    }
    if (w->get(1023, 511) != 2) state.SkipWithError("fill stopped early");
}
BENCHMARK(BM_FillWholeEmptyGrid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
