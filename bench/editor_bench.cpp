// The editor's frame logic without drawing: a pencil stroke that paints one new tile per frame,
// and a test play's round trip (hand the world over, copy it as the level screen does, take it
// back). Both must stay far below the 33 ms of a frame at 30 frames per second.
#include <benchmark/benchmark.h>

#include <memory>

#include <SFML/Window/Event.hpp>

#include "app/PCmain.h"
#include "editor/Editor.h"
#include "media/GLtexture.h"
#include "world/LevelData.h"

namespace {
sf::Event mouseEvent(sf::Event::EventType type, int x, int y) {
    sf::Event e;
    e.type = type;
    if (type == sf::Event::MouseMoved) {
        e.mouseMove = {x, y};
    } else {
        e.mouseButton = {sf::Mouse::Left, x, y};
    }
    return e;
}
}  // namespace

static void BM_EditorStrokeFrame(benchmark::State& state) {
    setHasWindow(false);
    Editor editor;
    editor.start(App);  // without a window the editor never touches it
    editor.runFrame({mouseEvent(sf::Event::MouseButtonPressed, 8, 184)});
    int step = 0;
    for (auto _ : state) {
        int x = 8 + 16 * (step % 45), y = 184 + 16 * ((step / 45) % 24);
        editor.runFrame({mouseEvent(sf::Event::MouseMoved, x, y)});
        ++step;
    }
    benchmark::DoNotOptimize(editor.world()->get(0, 0));
    PROGRAM_STATE = STATE_ENGINE;
}
// A fixed count: every painted tile adds undo records, which a long run would pile up.
BENCHMARK(BM_EditorStrokeFrame)->Iterations(200000)->Unit(benchmark::kMicrosecond);

static void BM_EditorPlayRoundTrip(benchmark::State& state) {
    setHasWindow(false);
    Editor editor;
    editor.start(App);
    auto played = std::make_unique<LevelData>();
    for (auto _ : state) {
        editor.playWorld();
        editor.end();
        *played = *levelPointerToUse;
        editor.start(App);
    }
    benchmark::DoNotOptimize(played->get(0, 0));
    PROGRAM_STATE = STATE_ENGINE;
}
BENCHMARK(BM_EditorPlayRoundTrip)->Unit(benchmark::kMillisecond);
