#pragma once
// One music track, streamed from its file while it plays, by one voice. Loaded tracks register
// under the current loading id so that a screen frees its music with one call.
//
// A track of a minute or more takes far longer than a frame to decode whole, so nothing is
// decoded when a track is loaded: loading opens the file and reads its header (length, format),
// and playing hands the decoding to the audio library's streaming thread, which keeps about a
// second of samples ahead of the voice. A track that never plays (music switched off) is never
// decoded at all. Stopping a stream means waiting for its thread to notice, up to about 10 ms, so
// a stopped or destroyed track hands its stream to a worker thread that does the waiting, and
// opens its file again when it next starts.
#include <memory>
#include <string>
#include <vector>

namespace sf {
class Music;
}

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
    // Waits until every stream let go of so far is closed (at exit, and for tests).
    static void staticWaitForReleasedStreams();

    static std::vector<BGM*> staticLoadedPointers;
    static std::vector<int> staticLoadedIDs;
    static int staticID;

private:
    void start(bool looping);
    void releaseStream();

    int viewID;
    int volume;
    int durationMs = 0;
    std::string path;  // empty until a load succeeds
    std::unique_ptr<sf::Music> stream;
};
