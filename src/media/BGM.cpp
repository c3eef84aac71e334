#include "media/BGM.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

#include <SFML/Audio/Music.hpp>

#include "media/Registry.h"

std::vector<BGM*> BGM::staticLoadedPointers;
std::vector<int> BGM::staticLoadedIDs;
int BGM::staticID = 0;

namespace {
// Closes the streams handed to it on worker threads of its own. Closing one takes up to about
// 10 ms of waiting, so a few workers share the queue; when the queue is full (tracks let go of
// faster than they close, as in a headless run racing through the menus), the caller closes the
// stream itself, so that streams and their voices never pile up.
class StreamCloser {
public:
    ~StreamCloser() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            closing = true;
        }
        wake.notify_all();
        for (std::thread& worker : workers) worker.join();
    }

    void close(std::unique_ptr<sf::Music> stream) {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (pending.size() < QUEUE_LIMIT) {
                pending.push_back(std::move(stream));
                if (workers.size() < WORKERS && workers.size() < pending.size() + busy)
                    workers.emplace_back(&StreamCloser::run, this);
                wake.notify_one();
                return;
            }
        }
        stream.reset();
    }

    void waitUntilIdle() {
        std::unique_lock<std::mutex> lock(mutex);
        idle.wait(lock, [this] { return pending.empty() && busy == 0; });
    }

private:
    static constexpr std::size_t WORKERS = 4;
    static constexpr std::size_t QUEUE_LIMIT = 8;

    void run() {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return closing || !pending.empty(); });
            if (pending.empty()) return;  // closing, and nothing left
            std::unique_ptr<sf::Music> stream = std::move(pending.front());
            pending.pop_front();
            ++busy;
            lock.unlock();
            stream.reset();  // stops the stream, waiting for its thread
            lock.lock();
            --busy;
            idle.notify_all();
        }
    }

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::deque<std::unique_ptr<sf::Music>> pending;
    std::size_t busy = 0;
    bool closing = false;
    std::vector<std::thread> workers;
};

StreamCloser& streamCloser() {
    static StreamCloser closer;
    return closer;
}
}  // namespace

BGM::BGM() : viewID(-100), volume(100) {}

BGM::~BGM() { releaseStream(); }

void BGM::releaseStream() {
    if (!stream) return;
    if (stream->getStatus() == sf::SoundSource::Stopped) {
        stream.reset();  // its thread has ended: nothing to wait for
        return;
    }
    stream->pause();  // silent at once; the worker waits for the streaming thread
    streamCloser().close(std::move(stream));
}

bool BGM::load(const std::string& file) {
    // A track loaded a second time keeps its one place in the registry.
    const bool registered = !path.empty();
    releaseStream();
    auto opened = std::make_unique<sf::Music>();
    if (!opened->openFromFile(file)) {
        std::printf("Could not find %s", file.c_str());
        path.clear();  // an earlier file is let go as well: the track stays silent
        durationMs = 0;
        return false;
    }
    path = file;
    durationMs = static_cast<int>(opened->getDuration().asMilliseconds());
    stream = std::move(opened);
    if (!registered) {
        staticLoadedPointers.push_back(this);
        staticLoadedIDs.push_back(staticID);
    }
    return true;
}

void BGM::start(bool looping) {
    if (path.empty() || isPlaying()) return;
    if (!stream) {
        // Stopped before: the file is opened again and plays from its beginning.
        auto reopened = std::make_unique<sf::Music>();
        if (!reopened->openFromFile(path)) return;
        stream = std::move(reopened);
    }
    stream->setLoop(looping);
    stream->setVolume(static_cast<float>(volume));
    stream->play();
}

void BGM::play() { start(false); }
void BGM::loop() { start(true); }

void BGM::pause() {
    if (stream) stream->pause();
}

void BGM::stop() {
    if (stream && stream->getStatus() == sf::SoundSource::Stopped) {
        stream->stop();  // ended by itself: rewinds at once
        return;
    }
    releaseStream();
}

bool BGM::isPlaying() { return stream && stream->getStatus() == sf::SoundSource::Playing; }

int BGM::length() {
    std::printf("Sound duration: %i\n", durationMs);
    return durationMs;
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

void BGM::staticWaitForReleasedStreams() { streamCloser().waitUntilIdle(); }
