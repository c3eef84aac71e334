#include "media/BGM.h"

#include <cstdio>
#include <list>
#include <utility>

#include "media/Registry.h"

std::vector<BGM*> BGM::staticLoadedPointers;
std::vector<int> BGM::staticLoadedIDs;
int BGM::staticID = 0;

namespace {
// Decoded tracks by path, the most recently used first.
std::list<std::pair<std::string, std::shared_ptr<const sf::SoundBuffer>>> decodedTracks;

std::shared_ptr<const sf::SoundBuffer> decodeTrack(const std::string& path) {
    for (auto it = decodedTracks.begin(); it != decodedTracks.end(); ++it) {
        if (it->first != path) continue;
        decodedTracks.splice(decodedTracks.begin(), decodedTracks, it);
        return it->second;
    }
    auto buffer = std::make_shared<sf::SoundBuffer>();
    if (!buffer->loadFromFile(path)) return nullptr;
    decodedTracks.emplace_front(path, buffer);
    if (decodedTracks.size() > BGM::DECODED_TRACKS_KEPT) decodedTracks.pop_back();
    return buffer;
}
}  // namespace

BGM::BGM() : viewID(-100), volume(100) {}

BGM::~BGM() { voice.stop(); }

bool BGM::load(const std::string& path) {
    std::shared_ptr<const sf::SoundBuffer> decoded = decodeTrack(path);
    if (!decoded) {
        std::printf("Could not find %s", path.c_str());
        return false;
    }
    voice.stop();
    // A track loaded a second time keeps its one place in the registry.
    bool registered = samples != nullptr;
    samples = decoded;
    voice.setBuffer(*samples);
    if (!registered) {
        staticLoadedPointers.push_back(this);
        staticLoadedIDs.push_back(staticID);
    }
    return true;
}

void BGM::start(bool looping) {
    if (!samples || voice.getStatus() == sf::Sound::Playing) return;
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
    int ms = samples ? static_cast<int>(samples->getDuration().asMilliseconds()) : 0;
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

void BGM::staticForgetDecodedTracks() { decodedTracks.clear(); }

bool BGM::staticPrepareTrack(const std::string& path) { return decodeTrack(path) != nullptr; }
