// Loads arbitrary bytes as a level file, checks the world's invariants, and checks that saving
// the world and loading the saved bytes again reproduces the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "world/LevelData.h"

namespace {

std::vector<unsigned char> saved(LevelData& world) {
    WFile out;
    fuzzsupport::openScratchWriter(out);
    world.saveToHandle(&out);
    return out.pendingData();
}

__attribute__((no_sanitize("coverage", "address"))) void checkLiveCounts(LevelData& world) {
    // A plain loop: a library algorithm would be instrumented again where it is instantiated.
    const unsigned char* plane = world.getTilePlane();
    // Beyond the extents every tile is empty.
    const unsigned int w = world.getoptimalwidth(), h = world.getoptimalheight();
    int orbs = 0, green = 0, red = 0;
    for (unsigned int y = 0; y < h; ++y)
        for (unsigned int x = 0; x < w; ++x) {
            const unsigned char t = plane[y * LevelData::WIDTH + x];
            orbs += t == 30;
            green += t == 102;
            red += t == 110;
        }
    if (orbs != world.getLiveOrbCount() || green != world.getLiveCollectionCount() ||
        red != world.getLiveCollectionRedCount())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    // Fresh worlds for every input, made by copying an empty one into storage that stays mapped:
    // a new 1.5 MB allocation per world would cost more than the load itself.
    static const LevelData* const empty = new LevelData();
    static LevelData* const world = new LevelData();
    static LevelData* const copy = new LevelData();
    *world = *empty;
    *copy = *empty;
    WFile in;
    in.openFromMemory(data, size);
    world->loadFromHandle(&in);
    if (in.getReadPosition() > size) std::abort();
    checkLiveCounts(*world);
    for (unsigned int i = 0; i < world->getTriggerNumber(); ++i) {
        const Trigger t = world->getTriggerAtPosition(i);
        if (t.x1 == t.x2 && t.y1 == t.y2) std::abort();
    }

    const std::vector<unsigned char> first = saved(*world);
    WFile again;
    again.openFromMemory(first.data(), first.size());
    copy->loadFromHandle(&again);
    if (again.bytesLeft() != 0 || saved(*copy) != first) std::abort();
    return 0;
}
