#pragma once
// Saved-game files as the level screen writes them, for the save-slot and ending tests.
#include <string>

#include "world/SerializedBuffer.h"
#include "world/WFile.h"

// The check value, the world name, the respawn buffer, a backups block with one change in it,
// the marker and, for a full save, the live buffer and an empty entity list.
inline void writeSave(const std::string& file, const SerializedBuffer& respawn,
                      const SerializedBuffer* live = nullptr) {
  WFile out;
  out.open(file, FILEIO_WRITE);
  out.putuint(0xDEADBEEF);
  out.putstring("quorvant");
  respawn.writeBufferToFile(&out);
  out.putuint(1);  // one prior value: x, y, tile, colour
  out.putuint(4);
  out.putuint(2);
  out.putuchar(102);
  out.putuchar(6);
  out.putuint(0);
  out.putuint(0);
  out.putstring(live ? "OHCRAP" : "WOOGAWOOGAWOO");
  if (live) {
    live->writeBufferToFile(&out);
    out.putuint(0);
  }
  out.close();
}

inline SerializedBuffer respawnState(int maxHP, unsigned char powerups) {
  SerializedBuffer buffer;
  buffer.addUnsignedChar("powerupsBackup", powerups);
  buffer.addInt("playerMaxHPBackup", maxHP);
  buffer.addInt("statisticDeaths", 3);
  buffer.addInt("statisticTimeSeconds", 3725);
  return buffer;
}

inline SerializedBuffer liveState(int maxHP, unsigned char powerups) {
  SerializedBuffer buffer;
  buffer.addUnsignedChar("powerups", powerups);
  buffer.addInt("playerMaxHP", maxHP);
  return buffer;
}
