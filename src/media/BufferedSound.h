#pragma once
// One sound effect, decoded whole when loaded, with several voices so that it can sound several
// times at once. Loaded effects register under the current loading id.
#include <memory>
#include <string>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

class BufferedSound {
public:
    BufferedSound();
    ~BufferedSound();
    BufferedSound(const BufferedSound&) = delete;
    BufferedSound& operator=(const BufferedSound&) = delete;

    bool load(const std::string& path, int count);
    void play();
    void loop();
    void stopAll();
    int length();
    void setVolume(int volume);
    int getVolume();
    int voiceCount();
    // How many voices are sounding now.
    int playingVoices();

    static void staticSetSoundLoadingID(int id);
    static void staticClearAllSoundsWithID(int id);
    static void staticClearAllSounds();

    static std::vector<BufferedSound*> staticLoadedSoundPointers;
    static std::vector<int> staticLoadedSoundIDs;
    static int staticSoundID;

private:
    void start(bool looping);

    int volume;
    sf::SoundBuffer buffer;
    std::vector<std::unique_ptr<sf::Sound>> voices;
};
