// Music tracks and sound effects: voices, restarts and the registries by loading id.
#include <fstream>

#include <SFML/System/Sleep.hpp>

#include "ShellTestSupport.h"
#include "media/ResourceManager.h"

using Audio = ShellTest;

TEST_F(Audio, TrackPlayingIsNotRestartedAndStopRewinds) {
    BGM* track = new BGM();
    ASSERT_TRUE(track->load(writeBeep(dataDir, "tune.ogg")));
    EXPECT_EQ(track->length(), 1000);
    track->play();
    ASSERT_TRUE(track->isPlaying());
    sf::sleep(sf::milliseconds(150));
    track->setVolume(10);
    track->play();  // already playing: untouched, also its volume
    EXPECT_TRUE(track->isPlaying());
    track->stop();
    EXPECT_FALSE(track->isPlaying());
    track->play();
    EXPECT_TRUE(track->isPlaying());
    BGM::staticClearAll();
    EXPECT_TRUE(BGM::staticLoadedPointers.empty());
}

TEST_F(Audio, TracksOfOneFilePlayOnTheirOwn) {
    std::string path = writeBeep(dataDir, "tune.ogg");
    BGM::staticSetLoadingID(42);
    BGM* first = new BGM();
    ASSERT_TRUE(first->load(path));
    BGM::staticSetLoadingID(192);
    BGM* second = new BGM();
    ASSERT_TRUE(second->load(path));
    first->loop();
    second->loop();  // looped, so a slow machine cannot let the one-second tune end before the checks
    BGM::staticClearAllWithID(42);  // destroys the first while the second plays on
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(second->length(), 1000);
    BGM::staticSetLoadingID(0);
}

TEST_F(Audio, TracksStreamTheirFileToTheEndOrRoundAgain) {
    // A fifth of a second: the plain track ends by itself, the looping one goes round again.
    std::vector<sf::Int16> samples(4410, 0);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 6000 : -6000;
    sf::SoundBuffer buffer;
    ASSERT_TRUE(buffer.loadFromSamples(samples.data(), samples.size(), 1, 22050));
    const std::string path = dataDir + "/short.ogg";
    ASSERT_TRUE(buffer.saveToFile(path));
    BGM* once = new BGM();
    BGM* looping = new BGM();
    ASSERT_TRUE(once->load(path));
    ASSERT_TRUE(looping->load(path));
    // The stream keeps its file open: a file replaced while it plays does not disturb it.
    std::filesystem::remove(path);
    once->play();
    looping->loop();
    sf::sleep(sf::milliseconds(600));
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    looping->pause();
    EXPECT_FALSE(looping->isPlaying());
    looping->loop();  // goes on from the pause
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_EQ(looping->length(), 200);
    // A file that is not a sound: refused, and a reload of a loaded track leaves it silent.
    std::ofstream(dataDir + "/noise.ogg") << "OggS but nothing after";
    EXPECT_FALSE(looping->load(dataDir + "/noise.ogg"));
    looping->loop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(looping->length(), 0);
    BGM::staticClearAll();
}

TEST_F(Audio, EffectVoicesAreNeverCutOff) {
    std::string path = writeBeep(dataDir);
    struct Case {
        int count, plays, voices, sounding;
    } cases[] = {{0, 2, 1, 1}, {2, 3, 2, 2}, {4, 3, 4, 3}};
    for (const Case& c : cases) {
        BufferedSound* effect = new BufferedSound();
        ASSERT_TRUE(effect->load(path, c.count));
        EXPECT_EQ(effect->getVolume(), 24);
        for (int i = 0; i < c.plays; ++i) effect->play();
        EXPECT_EQ(effect->voiceCount(), c.voices) << c.count;
        EXPECT_EQ(effect->playingVoices(), c.sounding) << c.count;
        effect->stopAll();
        EXPECT_EQ(effect->playingVoices(), 0);
    }
}

TEST_F(Audio, ClearingAnIdLeavesOtherIdsInOrderAndFailedLoadsUnregistered) {
    std::string path = writeBeep(dataDir);
    BGM::staticSetLoadingID(42);
    BufferedSound::staticSetSoundLoadingID(42);
    BGM* a = new BGM();
    a->load(path);
    BufferedSound* sa = new BufferedSound();
    sa->load(path, 1);
    BGM::staticSetLoadingID(192);
    BufferedSound::staticSetSoundLoadingID(192);
    BGM* b = new BGM();
    b->load(path);
    BufferedSound* sb = new BufferedSound();
    sb->load(path, 1);
    BGM::staticSetLoadingID(42);
    BufferedSound::staticSetSoundLoadingID(42);
    BGM* c = new BGM();
    c->load(path);
    BGM* missing = new BGM();
    EXPECT_FALSE(missing->load(dataDir + "/missing.ogg"));
    BufferedSound* missingSound = new BufferedSound();
    EXPECT_FALSE(missingSound->load(dataDir + "/missing.wav", 3));
    EXPECT_EQ(missingSound->voiceCount(), 0);
    missingSound->play();  // silent, harmless

    a->load(path);  // loading again keeps one registry entry, so clearing deletes it once
    sa->load(path, 2);

    BGM::staticClearAllWithID(42);
    BufferedSound::staticClearAllSoundsWithID(42);
    EXPECT_EQ(BGM::staticLoadedPointers, (std::vector<BGM*>{b}));
    EXPECT_EQ(BufferedSound::staticLoadedSoundPointers, (std::vector<BufferedSound*>{sb}));
    EXPECT_EQ(BGM::staticLoadedIDs, (std::vector<int>{192}));
    (void)a, (void)sa, (void)c;
    delete missing;  // never registered: its loader deletes it
    delete missingSound;
    BGM::staticSetLoadingID(0);
    BufferedSound::staticSetSoundLoadingID(0);
}

TEST_F(Audio, ResourceManagerAddsOggToMusicNamesOnly) {
    setResourceFolderOverride(dataDir);
    writeBeep(dataDir, "tune.ogg");
    writeBeep(dataDir, "hit.wav");
    BGM* music = ResourceManager::loadMusic("tune");
    BufferedSound* sound = ResourceManager::loadSound("hit.wav", 2);
    EXPECT_EQ(BGM::staticLoadedPointers, (std::vector<BGM*>{music}));
    EXPECT_EQ(sound->voiceCount(), 2);
    EXPECT_EQ(ResourceManager::getFileFromResourceName("overlay.png"), dataDir + "/overlay.png");
    setResourceFolderOverride("");
}
