/*
 * Keeps an effect's samples in one buffer that several voices share, so overlapping plays need no
 * further decoding. Until a load succeeds there are no voices, and play and loop do nothing; after
 * it, start gives the sound to the first voice that is not playing. The registry lists are shared
 * by all effects, and clearing them deletes the objects, so a registered effect must have been
 * made with new.
 */
#include "media/BufferedSound.h"

#include <algorithm>
#include <cstdio>

#include "media/Registry.h"

std::vector<BufferedSound*> BufferedSound::staticLoadedSoundPointers;
std::vector<int> BufferedSound::staticLoadedSoundIDs;
int BufferedSound::staticSoundID = 0;

BufferedSound::BufferedSound() : volume(24) {}

BufferedSound::~BufferedSound() { stopAll(); }

bool BufferedSound::load(const std::string& path, int count) {
    if (!buffer.loadFromFile(path)) {
        std::printf("Error in BufferedSound::load(): Could not find file named %s\n",
                    path.c_str());
        return false;
    }
    // An effect loaded a second time keeps its one place in the registry.
    bool registered = !voices.empty();
    voices.clear();
    // A count of zero or less still gives one voice. This also keeps voices non-empty after a
    // success, which is how a later load knows that the effect is registered.
    for (int i = 0; i < std::max(count, 1); ++i) {
        voices.emplace_back(new sf::Sound(buffer));
    }
    if (!registered) {
        staticLoadedSoundPointers.push_back(this);
        staticLoadedSoundIDs.push_back(staticSoundID);
    }
    return true;
}

void BufferedSound::start(bool looping) {
    // The first idle voice takes the sound; when all are busy the new sound is dropped.
    for (auto& voice : voices) {
        if (voice->getStatus() == sf::Sound::Playing) continue;
        voice->setLoop(looping);
        // The volume is handed over only here, so setVolume changes a voice at its next start and
        // not while it sounds.
        voice->setVolume(static_cast<float>(volume));
        voice->play();
        return;
    }
}

void BufferedSound::play() { start(false); }
void BufferedSound::loop() { start(true); }

void BufferedSound::stopAll() {
    for (auto& voice : voices) voice->stop();
}

int BufferedSound::length() {
    int ms = static_cast<int>(buffer.getDuration().asMilliseconds());
    std::printf("Sound duration: %i\n", ms);
    return ms;
}

void BufferedSound::setVolume(int v) { volume = v; }
int BufferedSound::getVolume() { return volume; }
int BufferedSound::voiceCount() { return static_cast<int>(voices.size()); }

int BufferedSound::playingVoices() {
    int playing = 0;
    for (auto& voice : voices) playing += voice->getStatus() == sf::Sound::Playing ? 1 : 0;
    return playing;
}

void BufferedSound::staticSetSoundLoadingID(int id) { staticSoundID = id; }

void BufferedSound::staticClearAllSoundsWithID(int id) {
    clearRegisteredWithID(staticLoadedSoundPointers, staticLoadedSoundIDs, id);
}

void BufferedSound::staticClearAllSounds() {
    clearAllRegistered(staticLoadedSoundPointers, staticLoadedSoundIDs);
}
