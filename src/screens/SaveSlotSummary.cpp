#include "screens/SaveSlotSummary.h"

#include <memory>

#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {
constexpr unsigned int kSaveCheck = 0xDEADBEEF;
const char* const kFullSaveMarker = "OHCRAP";
}  // namespace

SlotSummary readSlotSummary(const std::string& path) {
  SlotSummary slot;
  WFile file;
  file.open(path, FILEIO_READ);
  if (!file.opened()) return slot;
  if (file.getuint() != kSaveCheck) {
    file.close();
    return slot;
  }
  slot.exists = true;
  file.getstring();  // the world name
  SerializedBuffer respawn;
  respawn.readBufferFromFile(&file);
  slot.powerups = respawn.readUnsignedChar("powerupsBackup", 0);
  slot.maxHP = static_cast<unsigned int>(respawn.readInt("playerMaxHPBackup", 5));
  // The world-change backups lie between the two buffers; a scratch world reads past them.
  auto scratch = std::make_unique<LevelData>();
  scratch->loadBackupsAndStuff(&file);
  if (file.getstring() == kFullSaveMarker) {
    SerializedBuffer live;
    live.readBufferFromFile(&file);
    slot.powerups = live.readUnsignedChar("powerups", 0);
    slot.maxHP = static_cast<unsigned int>(live.readInt("playerMaxHP", 5));
  }
  file.close();
  return slot;
}

std::string slotCountText(const SlotSummary& slot) {
  if (!slot.exists) return "X---";
  // Extra containers above the starting five, three hit points each (unsigned, as stored).
  return "X" + std::to_string((slot.maxHP - 5u) / 3u);
}
