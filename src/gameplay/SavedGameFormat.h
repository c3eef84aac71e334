// Constants of the saved-game file and the check on the world name that a saved game carries.
#pragma once

#include <cstddef>
#include <string>

namespace savedgame {

constexpr unsigned kFileCheck = 0xDEADBEEFu;
constexpr const char* kSavePointMarker = "WOOGAWOOGAWOO";
constexpr const char* kFullSaveMarker = "OHCRAP";
// SAVEDGAMESLOT of a game that belongs to no slot and is never saved to one.
constexpr unsigned kNoSlot = 0xFFFFFFFFu;
// Key of the emergency save's live-state buffer that names the slot of the saved game.
constexpr const char* kSlotKey = "savedGameSlot";
// Key of the full save's live-state buffer that keeps the powerup whose pause was running.
constexpr const char* kLastPowerupKey = "lastPowerup";
// Key of the chunks the player has visited (the map): in buffer A of a save-point save and in
// the live-state buffer of a full save.
constexpr const char* kVisitedKey = "visitedChunks";
// Default of "classID" when reading an entity record; marks a record without the key.
constexpr const char* kMissingClassID = "POOPYDIAPERS";

// The longest world name whose slot file "<name>_slot4.sav" and its temporary twin
// "<name>_slot4.sav.tmpXXXXXX" still fit the file system's 255 bytes of a name.
constexpr std::size_t kLongestWorldName = 255 - 10 - 10;

// The world name picks "Quorvant Data/levels/<name>.dat" and the slot files
// "Quorvant Data/saves/<name>_slot<n>.sav", so it must be one plain file name that can be saved:
// not empty, at most kLongestWorldName bytes, no "/", "\" or NUL, and not "." or "..".
inline bool isSafeWorldName(const std::string& name) {
    if (name.empty() || name.size() > kLongestWorldName || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace savedgame
