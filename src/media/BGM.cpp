#include "media/BGM.h"

#include <cstdio>

#include "media/Registry.h"

std::vector<BGM*> BGM::staticLoadedPointers;
std::vector<int> BGM::staticLoadedIDs;
int BGM::staticID = 0;

BGM::BGM() : viewID(-100), volume(100), loaded(false) {}

BGM::~BGM() { voice.stop(); }

bool BGM::load(const std::string& path) {
    if (!buffer.loadFromFile(path)) {
        std::printf("Could not find %s", path.c_str());
        return false;
    }
    voice.setBuffer(buffer);
    loaded = true;
    staticLoadedPointers.push_back(this);
    staticLoadedIDs.push_back(staticID);
    return true;
}

void BGM::start(bool looping) {
    if (!loaded || voice.getStatus() == sf::Sound::Playing) return;
    voice.setLoop(looping);
    voice.setVolume(static_cast<float>(volume));
    voice.play();
}

void BGM::play() { start(false); }
void BGM::loop() { start(true); }
void BGM::pause() { voice.pause(); }
void BGM::stop() { voice.stop(); }
bool BGM::isPlaying() { return voice.getStatus() == sf::Sound::Playing; }

int BGM::length() {
    int ms = static_cast<int>(buffer.getDuration().asMilliseconds());
    std::printf("Sound duration: %i\n", ms);
    return ms;
}

void BGM::setVolume(int v) { volume = v; }
int BGM::getVolume() { return volume; }
int BGM::getViewID() { return viewID; }
void BGM::setViewID(int id) { viewID = id; }

void BGM::staticSetLoadingID(int id) { staticID = id; }

void BGM::staticClearAllWithID(int id) {
    clearRegisteredWithID(staticLoadedPointers, staticLoadedIDs, id);
}

void BGM::staticClearAll() { clearAllRegistered(staticLoadedPointers, staticLoadedIDs); }
