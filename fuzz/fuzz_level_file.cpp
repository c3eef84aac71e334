// Loads arbitrary bytes as a level file, checks the world's invariants, and checks that saving
// the world and loading the saved bytes again reproduces the same file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "world/LevelData.h"

namespace {

std::vector<unsigned char> saved(LevelData& world) {
    WFile out;
    fuzzsupport::openScratchWriter(out);
    world.saveToHandle(&out);
    return out.pendingData();
}

__attribute__((no_sanitize("coverage", "address"))) void checkLiveCounts(const LevelData& world) {
    const unsigned char* plane = world.getTilePlane();
    const unsigned char* end = plane + LevelData::WIDTH * LevelData::HEIGHT;
    const long orbs = std::count(plane, end, 30), green = std::count(plane, end, 102),
               red = std::count(plane, end, 110);
    if (orbs != world.getLiveOrbCount() || green != world.getLiveCollectionCount() ||
        red != world.getLiveCollectionRedCount())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    auto world = std::make_unique<LevelData>();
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
    auto copy = std::make_unique<LevelData>();
    WFile again;
    again.openFromMemory(first.data(), first.size());
    copy->loadFromHandle(&again);
    if (again.bytesLeft() != 0 || saved(*copy) != first) std::abort();
    return 0;
}
