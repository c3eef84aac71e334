// Saved games: the slot files, the full save with every live entity, the emergency save and the
// loader that rebuilds a level from any of them.
//
// File form: u32 0xDEADBEEF, the world name, buffer A (respawn state and statistics), the world's
// backups block, a marker string ("WOOGAWOOGAWOO" save point, "OHCRAP" full save) and, for a full
// save only, buffer B (live state), the entity count and one keyed record per entity.
#include "gameplay/scLevel.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/PCmain.h"
#include "app/RunOptions.h"
#include "creatures/EntityFactory.h"
#include "screens/scMenu.h"
#include "gameplay/SavedGameFormat.h"
#include "gameplay/cEntity.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"
#include "world/WorldGeometry.h"

namespace {

const char* const kEmergencyFile = "Quorvant Data/saves/sudden.stop";

// An entity record must give a usable position, speeds and box (the base keys, read with the
// defaults the entity itself uses): the classes derive view ids and tile scans from them while
// restoring and in every frame. Far-off positions, absurd speeds or boxes larger than any creature
// come only from a damaged file, and such a record is not restored at all.
bool plausibleRecord(const SerializedBuffer& record) {
    const float kFar = 1.0e6f, kFast = 1.0e3f;
    const int kLargestBox = 512;
    for (const char* key : {"x", "y"}) {
        float v = record.readFloat(key, 0);
        if (!std::isfinite(v) || std::fabs(v) > kFar) return false;
    }
    for (const char* key : {"hspeed", "vspeed"}) {
        float v = record.readFloat(key, 0);
        if (!std::isfinite(v) || std::fabs(v) > kFast) return false;
    }
    for (const char* key : {"mask.width", "mask.height"}) {
        int v = record.readInt(key, 0);
        if (v < 0 || v > kLargestBox) return false;
    }
    for (const char* key : {"mask.xoffset", "mask.yoffset"}) {
        int v = record.readInt(key, 0);
        if (v < -kLargestBox || v > kLargestBox) return false;
    }
    return true;
}

// Loaded statistics are only ever counted up by small steps, so values beyond these come from a
// damaged or hand-made file; keeping them in range keeps the counting from overflowing.
constexpr int kLargestStatistic = 1 << 30;
int statistic(const SerializedBuffer& b, const char* key, int largest = kLargestStatistic) {
    return std::clamp(b.readInt(key, 0), 0, largest);
}

// The reason of a failed save in the dialog's two short lines (eleven characters each).
std::pair<std::string, std::string> saveFailureReason(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return {"THE DISK IS", "FULL."};
    case EROFS:
    case EACCES:
    case EPERM: return {"FOLDER IS", "READ ONLY."};
    case ENOENT:
    case ENOTDIR: return {"FOLDER IS", "MISSING."};
    case ENAMETOOLONG: return {"NAME IS", "TOO LONG."};
    case EISDIR:
    case EINVAL: return {"NOT A FILE", "IN THE WAY."};
    default: return {"ERROR " + std::to_string(error), ""};
    }
}

void deleteAllEntities(scLevel& lv) {
    for (cEntity* e : lv.entities) delete e;
    lv.entities.clear();
    lv.entitiesChanged();
    lv.player = nullptr;
    lv.deathSparkle = nullptr;
}

void startNewGameInstead(scLevel& lv, WFile* file) {
    file->close();
    delete file;
    lv.startFromNew();
    lv.resetWorldDueToPlayerDeath();
}

void loadLiveState(scLevel& lv, WFile* file, bool emergency) {
    SerializedBuffer b;
    b.readBufferFromFile(file);
    if (emergency && b.hasInt(savedgame::kSlotKey))
        SAVEDGAMESLOT = static_cast<unsigned>(b.readInt(savedgame::kSlotKey, 0));
    lv.powerups = b.readUnsignedChar("powerups", 0);
    lv.playerHP = static_cast<unsigned>(b.readInt("playerHP", 5));
    lv.playerMaxHP = static_cast<unsigned>(b.readInt("playerMaxHP", 5));
    lv.hiddenCubes = static_cast<unsigned>(b.readInt("hiddenCubes", static_cast<int>(lv.hiddenCubesBackup)));
    lv.hiddenCubesRed = static_cast<unsigned>(b.readInt("hiddenCubesRed", static_cast<int>(lv.hiddenCubesRedBackup)));
    lv.visitedMap.decode(b.readString(savedgame::kVisitedKey, lv.visitedMap.encode()));
    lv.lastPowerup = b.readUnsignedChar(savedgame::kLastPowerupKey, 0);

    deleteAllEntities(lv);
    unsigned count = file->getuint();
    // Every record takes at least its 4-byte record total, so a count beyond what the rest of the
    // file can hold is cut there instead of spinning through billions of empty records.
    std::size_t fits = file->bytesLeft() / 4;
    if (count > fits) count = static_cast<unsigned>(fits);
    for (unsigned i = 0; i < count; ++i) {
        SerializedBuffer record;
        record.readBufferFromFile(file);
        std::string classID = record.readString("classID", savedgame::kMissingClassID);
        if (classID == savedgame::kMissingClassID) {
            printf("Entity %i:\tFailed to read classID from file\n", static_cast<int>(i));
            continue;
        }
        if (!plausibleRecord(record)) {
            printf("Entity %i:\tPosition, speed or box out of range; skipped.\n", static_cast<int>(i));
            continue;
        }
        cEntity* e = createEntityForClassID(&lv, classID);
        if (!e) {
            printf("Entity %i:\tUnsupported class type.\n", static_cast<int>(i));
            continue;
        }
        bool isPlayer = classID == "cPlayer";
        e->unserialize(&record);
        // A loaded game has exactly one live player: a second player record, or one marked as
        // destroyed (it would vanish and never respawn), is dropped, and with no player left the
        // player respawns at the last save location below.
        if (isPlayer && (lv.player || e->getDestroyed())) {
            printf("Entity %i:\tA player that cannot play; skipped.\n", static_cast<int>(i));
            delete e;
            continue;
        }
        lv.entities.push_back(e);
        if (isPlayer) lv.player = e;
        if (isPlayer) {
            float x = e->getX(), y = e->getY();
            lv.cameraX = x + TILE_SIZE / 2 - VIEW_WIDTH / 2;
            lv.cameraY = y + TILE_SIZE / 2 - VIEW_HEIGHT / 2;
            // The view cell under the middle of the figure, as the camera picks the room, so that
            // a save made in a doorway does not refill the room in the first frame. Positions
            // restored from a file may be anything; far away they read as no view.
            const sf::Vector2i cell = viewCellAt(x + TILE_SIZE / 2, y + TILE_SIZE / 2);
            lv.currentViewID = lv.levelData.getViewID(cell.x, cell.y);
            lv.previousViewID = static_cast<int>(lv.currentViewID);
        }
    }
    lv.roomLoadedFromSave = lv.player != nullptr;
    if (!lv.player) {
        // Saved during the death sparkle: nothing links the sparkle to a respawn any more, so
        // the player respawns at once, exactly as the end of that death would have done.
        lv.resetWorldDueToPlayerDeath();
        lv.powerupTimer = 0;
        lv.powerupIsHealth = false;
        return;
    }
    lv.playBGMForViewID(static_cast<int>(lv.currentViewID));
}

// The emergency file, or this world's slot file; "" when there is no file to use: a world played
// from the editor, or a world name that is not a plain file name.
std::string savePath(scLevel& lv, bool emergency, bool saving) {
    if (emergency) {
        printf(saving ? "File to save is sudden.stop\n" : "File to read is sudden.stop\n");
        return DocumentResource(kEmergencyFile);
    }
    if (SAVEDGAMESLOT > 3) {
        if (saving) printf("Playing from editor. Don't save to file.\n");
        return "";
    }
    Game* game = lv.getGame();
    if (!game) return "";
    std::string name = game->getSaveDataName();
    if (!savedgame::isSafeWorldName(name)) {
        printf("World name \"%s\" is not a plain file name; no slot file is used.\n", name.c_str());
        return "";
    }
    return game->getSaveFilePathFromID(name, static_cast<int>(SAVEDGAMESLOT) + 1);
}

// The bytes of a save with the value of buffer A's "statisticTimeTick" record (type 3, the key,
// four bytes) blanked, for telling whether a save changes anything but the frame of the clock.
std::vector<unsigned char> withoutPlayTimeTick(const std::vector<unsigned char>& bytes, std::size_t from,
                                               std::size_t to) {
    std::vector<unsigned char> out(bytes);
    const std::string key = "statisticTimeTick";
    std::string record(1, '\3');
    for (int shift = 24; shift >= 0; shift -= 8) record += static_cast<char>((key.size() >> shift) & 0xFF);
    record += key;
    const std::string section(bytes.begin() + from, bytes.begin() + to);
    const std::size_t at = section.find(record);
    if (at != std::string::npos && at + record.size() + 4 <= section.size())
        std::fill_n(out.begin() + from + at + record.size(), 4, 0);
    return out;
}

WFile* openSaveFile(scLevel& lv, bool emergency, bool saving) {
    std::string path = savePath(lv, emergency, saving);
    if (path.empty()) return nullptr;
    WFile* file = new WFile();
    file->open(path, saving ? FILEIO_WRITE : FILEIO_READ);
    return file;
}

}  // namespace

WFile* scLevel::obtainSaveFileHandleForOpening(bool emergency) { return openSaveFile(*this, emergency, false); }

WFile* scLevel::obtainSaveFileHandleForSaving(bool emergency) { return openSaveFile(*this, emergency, true); }

bool scLevel::saveGameToFile(int mode) {
    if (obtainLevelFromData) {
        printf("We are playing from the editor. Do not save data.\n");
        return true;
    }
    // A level started with --play is read from a file that a saved game cannot name, so an
    // emergency save of it could only resume into the wrong world.
    if (mode == 0 && SAVEDGAMESLOT > 3 && !runOptions.playFile.empty()) {
        printf("Playing a level file from the command line. Do not save data.\n");
        return true;
    }
    WFile* file = obtainSaveFileHandleForSaving(mode == 0);
    if (!file) {
        printf("Attempt to get a file handle resulted in a NULL pointer.\n");
        return true;  // nothing is saved for this game (the editor's, or a name no file can have)
    }
    if (!file->opened()) {
        printf("Attempt to get a file handle resulted in an unopened file.\n");
        const int error = file->error();
        delete file;
        return reportSaveResult(mode, false, error);
    }
    // A save-point save heals, takes the respawn copies and commits the world changes.
    if (mode == 2) commitRespawnState();

    file->putuint(savedgame::kFileCheck);
    file->putstring(getGame() ? getGame()->getSaveDataName() : std::string("quorvant"));
    const std::size_t bufferAStart = file->pendingData().size();
    SerializedBuffer a;
    a.addUnsignedChar("powerupsBackup", powerupsBackup);
    a.addInt("playerHPBackup", static_cast<int>(playerHPBackup));
    a.addInt("playerMaxHPBackup", static_cast<int>(playerMaxHPBackup));
    a.addInt("hiddenCubesBackup", static_cast<int>(hiddenCubesBackup));
    a.addInt("hiddenCubesRedBackup", static_cast<int>(hiddenCubesRedBackup));
    a.addInt("powerupTimer", powerupTimer);
    a.addInt("powerupIsHealth", powerupIsHealth ? 1 : 0);
    a.addInt("statisticDeaths", statisticDeaths);
    a.addInt("statisticDamageTaken", statisticDamageTaken);
    a.addInt("statisticShotsFired", statisticShotsFired);
    a.addInt("statisticTimeSeconds", statisticTimeSeconds);
    a.addInt("statisticTimeTick", statisticTimeTick);
    a.addInt("statisticEnemiesKilled", statisticEnemiesKilled);
    a.addString("lastSaveLocation", lastSaveLocation);
    if (mode == 2) a.addString(savedgame::kVisitedKey, visitedMap.encode());
    a.writeBufferToFile(file);
    const std::size_t bufferAEnd = file->pendingData().size();
    levelData.saveBackupsAndStuff(file);

    if (mode == 2) {
        file->putstring(savedgame::kSavePointMarker);
    } else {
        file->putstring(savedgame::kFullSaveMarker);
        SerializedBuffer b;
        b.addUnsignedChar("powerups", powerups);
        b.addInt("playerHP", static_cast<int>(playerHP));
        b.addInt("playerMaxHP", static_cast<int>(playerMaxHP));
        b.addInt("hiddenCubes", static_cast<int>(hiddenCubes));
        b.addInt("hiddenCubesRed", static_cast<int>(hiddenCubesRed));
        b.addString(savedgame::kVisitedKey, visitedMap.encode());
        // A powerup pause saved in the middle ends with that powerup's dialogs after the load.
        b.addUnsignedChar(savedgame::kLastPowerupKey, lastPowerup);
        // The emergency file is shared by every slot; it names the slot of the game it holds so
        // that the resumed game goes on saving into its own slot and no other.
        if (mode == 0) b.addInt(savedgame::kSlotKey, static_cast<int>(SAVEDGAMESLOT));
        b.writeBufferToFile(file);
        file->putuint(static_cast<unsigned>(entities.size()));
        for (cEntity* e : entities) {
            SerializedBuffer record;
            e->serialize(&record);
            record.writeBufferToFile(file);
        }
    }
    // The end-game places save in every frame the player stays there; a save that would only
    // rewrite the last one (up to the frames of the play time's current second) is skipped.
    std::vector<unsigned char> unchangedWith;
    if (mode == 2) {
        unchangedWith = withoutPlayTimeTick(file->pendingData(), bufferAStart, bufferAEnd);
        if (unchangedWith == lastSavePointBytes) {
            delete file;  // a write handle that is never closed leaves the file as it is
            return true;
        }
    }
    // The bytes reach the disk through a temporary file renamed over the old save, so a failed
    // write keeps the previous save whole.
    bool written = file->close();
    const int error = file->error();
    delete file;
    lastSavePointBytes = written ? std::move(unchangedWith) : std::vector<unsigned char>();
    printf(written ? "Save file successfully written.\n" : "Save file could not be written.\n");
    return reportSaveResult(mode, written, error);
}

bool scLevel::reportSaveResult(int mode, bool written, int error) {
    if (written) {
        saveFailureShown = false;
        return true;
    }
    printf("The game could not be saved: %s\n", std::strerror(error));
    // The emergency save runs while the program stops; the others tell the player. The
    // end-game places save in every frame, so there a run of failures is told once.
    const bool everyFrame = specialAction == "REDENDGAMEPORTAL" || specialAction == "BLUEENDGAMEPORTAL" ||
                            specialAction == "GREENENDGAMEPORTAL" || specialAction == "ENDOFCREDITS";
    if (mode != 0 && !(everyFrame && saveFailureShown)) {
        const auto reason = saveFailureReason(error);
        showGeneralDialog("GAME NOT", "SAVED.", reason.first, reason.second);
        saveFailureShown = true;
    }
    return false;
}

bool scLevel::loadGameFromFile(bool emergency) {
    roomLoadedFromSave = false;
    // The emergency file serves every slot. Until it names the slot of its game, the resumed
    // game belongs to none, so that it can never write over another game's slot.
    if (emergency) SAVEDGAMESLOT = savedgame::kNoSlot;
    WFile* file = obtainSaveFileHandleForOpening(emergency);
    if (!file) {
        printf("File handle returned null for save loading.\n");
        return false;
    }
    if (!file->opened()) {
        printf("File was unable to be opened for save loading.\n");
        delete file;
        return false;
    }
    if (file->getuint() != savedgame::kFileCheck) {
        printf("Failed to read 0xdeadbeef from file.\n");
        // An emergency save that cannot be read holds no game to resume; the caller goes on
        // to the title instead.
        if (emergency) {
            file->close();
            delete file;
            return false;
        }
        startNewGameInstead(*this, file);
        return true;
    }
    // The name picks the level file that is read and the slot files written later, so only a
    // plain file name is taken; anything else is handled like a file without the check value.
    std::string worldName = file->getstring();
    if (!savedgame::isSafeWorldName(worldName)) {
        printf("Saved game names an unsafe world; starting a new game instead.\n");
        startNewGameInstead(*this, file);
        return true;
    }
    getGame()->setSaveDataName(worldName);
    if (!loadLevelData()) {
        // Without its world the saved game has nothing to play on: back to the menu.
        printf("The world \"%s\" of this saved game cannot be read; back to the menu.\n", worldName.c_str());
        file->close();
        delete file;
        if (getGame()) getGame()->setCurrentScreen(new scMenu(getGame()));
        return true;
    }

    SerializedBuffer a;
    a.readBufferFromFile(file);
    powerupsBackup = a.readUnsignedChar("powerupsBackup", 0);
    playerHPBackup = static_cast<unsigned>(a.readInt("playerHPBackup", 5));
    playerMaxHPBackup = static_cast<unsigned>(a.readInt("playerMaxHPBackup", 5));
    hiddenCubesBackup = static_cast<unsigned>(a.readInt("hiddenCubesBackup", 0));
    hiddenCubesRedBackup = static_cast<unsigned>(a.readInt("hiddenCubesRedBackup", 0));
    powerupTimer = a.readInt("powerupTimer", 0);
    powerupIsHealth = a.readInt("powerupIsHealth", 0) > 0;
    statisticDeaths = statistic(a, "statisticDeaths");
    statisticDamageTaken = statistic(a, "statisticDamageTaken");
    statisticShotsFired = statistic(a, "statisticShotsFired");
    statisticTimeSeconds = statistic(a, "statisticTimeSeconds");
    statisticTimeTick = statistic(a, "statisticTimeTick", 29);
    statisticEnemiesKilled = statistic(a, "statisticEnemiesKilled");
    lastSaveLocation = a.readString("lastSaveLocation", "spawn");
    // Saves from before the map carry no marks: the map starts empty.
    visitedMap.decode(a.readString(savedgame::kVisitedKey, ""));

    levelData.loadBackupsAndStuff(file);
    levelData.applyAllChanges();

    if (file->getstring() != savedgame::kFullSaveMarker) {
        powerups = powerupsBackup;
        playerHP = playerHPBackup;
        playerMaxHP = playerMaxHPBackup;
        hiddenCubes = hiddenCubesBackup;
        hiddenCubesRed = hiddenCubesRedBackup;
        powerupTimer = 0;
        powerupIsHealth = false;
        resetWorldDueToPlayerDeath();
    } else {
        loadLiveState(*this, file, emergency);
    }
    sightMode = false;
    file->close();
    delete file;
    printf("Save file successfully loaded.\n");
    return true;
}

