#pragma once
// One music track, decoded whole when loaded, played by one voice. Loaded tracks register under
// the current loading id so that a screen frees its music with one call.
//
// Decoding a long track takes longer than a frame, and the level loads the music of each part
// of the world as the player enters it, so the decoded samples of recently used tracks are kept
// and shared by every track object loaded from the same file.
#include <memory>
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
    // Decodes the file into the kept tracks ahead of its first load (for example at a level's
    // start, for the tracks of the rooms around the player), so that loading it later inside a
    // frame costs no decoding. False when the file cannot be decoded.
    static bool staticPrepareTrack(const std::string& path);
    // Drops the kept decoded tracks (tracks already loaded keep their samples).
    static void staticForgetDecodedTracks();

    // How many decoded tracks are kept for reuse.
    // Room for every track of the game (about 32 MB decoded), so no room change decodes again.
    static const std::size_t DECODED_TRACKS_KEPT = 24;

    static std::vector<BGM*> staticLoadedPointers;
    static std::vector<int> staticLoadedIDs;
    static int staticID;

private:
    void start(bool looping);

    int viewID;
    int volume;
    std::shared_ptr<const sf::SoundBuffer> samples;
    sf::Sound voice;
};
