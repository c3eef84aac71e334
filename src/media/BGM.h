#pragma once
// One music track, decoded whole when loaded, played by one voice. Loaded tracks register under
// the current loading id so that a screen frees its music with one call.
#include <string>
#include <vector>

#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>

class BGM {
public:
    BGM();
    ~BGM();
    BGM(const BGM&) = delete;
    BGM& operator=(const BGM&) = delete;

    bool load(const std::string& path);
    void play();
    void loop();
    void pause();
    void stop();
    bool isPlaying();
    int length();
    void setVolume(int volume);
    int getVolume();
    int getViewID();
    void setViewID(int id);

    static void staticSetLoadingID(int id);
    static void staticClearAllWithID(int id);
    static void staticClearAll();

    static std::vector<BGM*> staticLoadedPointers;
    static std::vector<int> staticLoadedIDs;
    static int staticID;

private:
    void start(bool looping);

    int viewID;
    int volume;
    sf::SoundBuffer buffer;
    sf::Sound voice;
    bool loaded;
};
