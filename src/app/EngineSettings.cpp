// Settings file, abnormal-exit marker, emergency stop and the engine's folder operations.
#include <cstdio>
#include <sys/stat.h>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/cScreen.h"
#include "gameplay/scLevel.h"
#include "app/PCmain.h"
#include "platform/Directories.h"
#include "platform/OSX.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {
const char* const SETTINGS_FILE = "Quorvant Data/game.settings";
const char* const MARKER_FILE = "Quorvant Data/sudden.stop";
const char* const EMERGENCY_SAVE = "Quorvant Data/saves/sudden.stop";
const unsigned int MARKER_ABORTED = 0xDEADBEEF;
const unsigned int MARKER_CLEARED = 0xCAFEDEAD;

// Each setting, its key in the file and its default when the file lacks the key.
struct SettingEntry {
    const char* key;
    int* value;
    int missingDefault;
};
const SettingEntry SETTINGS[] = {
    {"graphicsMode", &GAMEOPTIONSSTRUCT::graphicsMode, 1},
    {"soundEnabled", &GAMEOPTIONSSTRUCT::soundEnabled, 1},
    {"musicEnabled", &GAMEOPTIONSSTRUCT::musicEnabled, 1},
    {"keyLeft", &GAMEOPTIONSSTRUCT::keyLeft, 71},
    {"keyRight", &GAMEOPTIONSSTRUCT::keyRight, 72},
    {"keyJump", &GAMEOPTIONSSTRUCT::keyJump, 73},
    {"keyAction", &GAMEOPTIONSSTRUCT::keyAction, 23},
    {"keyPause", &GAMEOPTIONSSTRUCT::keyPause, 36},
    // Added later than the others: files written before it open windowed.
    {"fullscreen", &GAMEOPTIONSSTRUCT::fullscreen, 0},
};

bool writeMarker(unsigned int value) {
    WFile file;
    file.open(DocumentResource(MARKER_FILE), FILEIO_WRITE);
    if (!file.opened()) return false;
    file.putuint(value);
    return file.close();
}

// Looked at, never opened: a pipe in the file's place must not block.
bool regularFileExists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
}  // namespace

void Engine::loadSettings() {
    WFile file;
    file.open(DocumentResource(SETTINGS_FILE), FILEIO_READ);
    if (file.opened()) {
        SerializedBuffer buffer;
        buffer.readBufferFromFile(&file);
        for (const SettingEntry& s : SETTINGS) *s.value = buffer.readInt(s.key, s.missingDefault);
        file.close();
        return;
    }
    // No settings yet: standard looks, sound and music on, keys as they are.
    GAMEOPTIONSSTRUCT::graphicsMode = 0;
    GAMEOPTIONSSTRUCT::soundEnabled = 1;
    GAMEOPTIONSSTRUCT::musicEnabled = 1;
    saveSettings();
}

void Engine::saveSettings() {
    WFile file;
    file.open(DocumentResource(SETTINGS_FILE), FILEIO_WRITE);
    if (!file.opened()) return;
    SerializedBuffer buffer;
    for (const SettingEntry& s : SETTINGS) buffer.addInt(s.key, *s.value);
    buffer.writeBufferToFile(&file);
    file.close();
}

bool Engine::didAbortLastTime() {
    WFile file;
    file.open(DocumentResource(MARKER_FILE), FILEIO_READ);
    if (!file.opened()) return false;
    unsigned int value = file.getuint();
    file.close();
    return value == MARKER_ABORTED;
}

void Engine::clearAbortion() {
    if (writeMarker(MARKER_CLEARED)) {
        std::printf("Successfully wrote over sudden.stop with 0xCAFEDEAD\n");
    } else {
        std::printf("sudden.stop is NULL!\n");
    }
}

void Engine::markAbortion() { writeMarker(MARKER_ABORTED); }

bool Engine::ohCrapSuddenStop() {
    std::printf("Engine sudden termination.\n");
    Game* game = eng.getGame();
    // Only a level screen that has started holds a game worth saving.
    cScreen* screen = game ? game->getRunningScreen() : nullptr;
    if (!screen || screen->getName() != "level") return false;
    // An older emergency save has been resumed already; removing it first means the marker is
    // set only when this stop's save was really written.
    const std::string savePath = DocumentResource(EMERGENCY_SAVE);
    std::remove(savePath.c_str());
    // The marker is set only when the whole save reached the disk (written and renamed).
    if (!static_cast<scLevel*>(screen)->saveGameToFile(0) || !regularFileExists(savePath)) return false;
    markAbortion();
    return true;
}

bool Engine::DirectoryExists(const std::string& path) { return ::DirectoryExists(path); }
bool Engine::DirectoryCreate(const std::string& path) { return ::DirectoryCreate(path); }
void Engine::DirectoryListFilesInto(const std::string& path, std::vector<std::string>* out,
                                    const std::string& suffix) {
    ::DirectoryListFilesInto(path, out, suffix);
}
