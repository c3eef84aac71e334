// The editor's image export of a world at the largest size (1,024 x 512 tiles, 8,192 x 4,096
// pixels) filled with tiles of every colour, driven as the tool bar drives it: steps of 20 ms.
// Needs a display (run under Xvfb). Counters: the longest step in milliseconds and the peak
// resident memory of the process during the export, in megabytes, and how much that is above its
// size when the export starts (the peak is reset just before).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/FrameTimes.h"
#include "app/PCmain.h"
#include "editor/Editor.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "world/LevelData.h"
#include "world/TileManager.h"

namespace {
// Writing 5 to clear_refs starts the peak resident set afresh from the current one.
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
}  // namespace

static void BM_ExportLargestWorld(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("the export needs a display");
        return;
    }
    setHasWindow(false);
    COLORSTRUCT::init();
    Editor editor;
    editor.start(App);
    setHasWindow(true);
    editor.loadResources();
    LevelData& world = *editor.world();
    const unsigned char tiles[] = {TILE_STONE, TILE_STEEL, TILE_SQUIGGLEFLOOR, TILE_BRICK, TILE_WATER};
    for (int x = 0; x < LevelData::WIDTH; ++x)
        for (int y = 0; y < LevelData::HEIGHT; ++y) {
            if ((x * 7 + y * 3) % 5 == 0) continue;
            world.set(x, y, tiles[(x / 3 + y) % 5]);
            world.setColor(x, y, 1 + (x + y / 2) % 15);
        }
    for (int i = 0; i < 40; ++i) world.addTrigger(i * 25, i * 12, i * 25 + 20, i * 12 + 9);
    const std::string path = (std::filesystem::temp_directory_path() / "quorvant-bench-export.png").string();
    double longestMs = 0, peakMb = 0, extraMb = 0;
    for (auto _ : state) {
        resetPeak();
        const long before = peakResidentKb();
        bool written = false;
        if (!editor.startExport(path)) {
            state.SkipWithError("no render target of the world's size");
            break;
        }
        for (bool done = false; !done;) {
            const auto t0 = std::chrono::steady_clock::now();
            done = editor.exportStep(20, written);
            const auto t1 = std::chrono::steady_clock::now();
            longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
        if (!written) state.SkipWithError("the picture was not written");
        peakMb = std::max(peakMb, peakResidentKb() / 1024.0);
        extraMb = std::max(extraMb, (peakResidentKb() - before) / 1024.0);
    }
    state.counters["longest_step_ms"] = longestMs;
    state.counters["peak_MB"] = peakMb;
    state.counters["over_start_MB"] = extraMb;
    std::filesystem::remove(path);
    setHasWindow(false);
    PROGRAM_STATE = STATE_ENGINE;
}
BENCHMARK(BM_ExportLargestWorld)->Iterations(1)->Unit(benchmark::kMillisecond);
