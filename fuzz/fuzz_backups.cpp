// Reads arbitrary bytes as the backups block of a saved game, applies and restores the changes
// on a world, and checks that the block survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "world/LevelData.h"

namespace {

std::vector<unsigned char> saved(const LevelData& world) {
    WFile out;
    fuzzsupport::openScratchWriter(out);
    world.saveBackupsAndStuff(&out);
    return out.pendingData();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::quiet();
    static LevelData* world = new LevelData();  // reused: a fresh world per input costs 1.5 MB
    world->clear(0);
    WFile in;
    in.openFromMemory(data, size);
    world->loadBackupsAndStuff(&in);
    if (in.getReadPosition() > size) std::abort();

    const std::vector<unsigned char> first = saved(*world);
    auto copy = std::make_unique<LevelData>();
    WFile again;
    again.openFromMemory(first.data(), first.size());
    copy->loadBackupsAndStuff(&again);
    if (again.bytesLeft() != 0 || saved(*copy) != first) std::abort();

    // Replaying the records touches arbitrary positions; those outside the grid are ignored.
    world->applyAllChanges();
    world->backupBackups();
    world->restore();
    world->changeTileAt(static_cast<int>(size) % 1100, 3, 30, 2);
    return 0;
}
