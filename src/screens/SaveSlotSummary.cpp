/*
 * Reads the few values the slot row needs from a saved game and turns them into its text and
 * colours. The file is read strictly in order, so even parts whose values are not used have to be
 * read to reach the next one.
 */
#include "screens/SaveSlotSummary.h"

#include <memory>

#include "screens/ScreenKit.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {
constexpr unsigned int kSaveCheck = 0xDEADBEEF;
const char* const kFullSaveMarker = "OHCRAP";
}  // namespace

SlotSummary readSlotSummary(const std::string& path) {
  WFile file;
  file.open(path, FILEIO_READ);
  const SlotSummary slot = readSlotSummary(&file);
  file.close();
  return slot;
}

SlotSummary readSlotSummary(WFile* file) {
  SlotSummary slot;
  // An unopened file is never read, and a wrong check value leaves the slot empty.
  if (!file->opened() || file->getuint() != kSaveCheck) return slot;
  slot.exists = true;
  file->getstring();  // the world name
  SerializedBuffer respawn;
  respawn.readBufferFromFile(file);
  slot.powerups = respawn.readUnsignedChar("powerupsBackup", 0);
  // A missing value counts as the starting five, shown as "X0".
  slot.maxHP = static_cast<unsigned int>(respawn.readInt("playerMaxHPBackup", 5));
  // The world-change backups lie between the two buffers; a scratch world reads past them.
  auto scratch = std::make_unique<LevelData>();
  scratch->loadBackupsAndStuff(file);
  // With the marker, a second buffer follows, and its live values replace the backups read above.
  if (file->getstring() == kFullSaveMarker) {
    SerializedBuffer live;
    live.readBufferFromFile(file);
    slot.powerups = live.readUnsignedChar("powerups", 0);
    slot.maxHP = static_cast<unsigned int>(live.readInt("playerMaxHP", 5));
  }
  return slot;
}

std::string slotCountText(const SlotSummary& slot) {
  if (!slot.exists) return "X---";
  // Extra containers above the starting five, three hit points each (unsigned, as stored).
  return "X" + std::to_string((slot.maxHP - 5u) / 3u);
}

SlotRowColors slotRowColors(const SlotSummary& slot, bool selected) {
  const int plain = selected ? pal::White : pal::DarkGray;
  auto powerupColor = [&](bool owned) {
    if (!slot.exists) return plain;
    if (owned) return selected ? pal::Yellow : pal::Orange;
    return selected ? pal::Gray : pal::DarkGray;
  };
  SlotRowColors colors;
  colors.player = slot.exists ? (selected ? pal::Cyan : pal::Blue) : plain;
  // The hit-point icon counts as owned in every used slot.
  colors.hitPoints = powerupColor(true);
  colors.text = plain;
  // Powerups 5, binary 0101, lights jump and fire.
  for (int bit = 0; bit < 4; ++bit) colors.powerup[bit] = powerupColor((slot.powerups >> bit) & 1);
  return colors;
}
