/*
 * Puts the process-wide state that tests share (options, current input, document folder, sprite
 * and sound registries) into a known condition before each test and empties the registries
 * afterwards. A fixture that extends the set-up calls the base SetUp first and the base TearDown
 * last, so its own work runs inside the prepared state.
 */
#pragma once
// Shared set-up of the shell and media tests: a fresh data folder per test, default settings,
// no window, palette built and empty registries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <SFML/Audio/SoundBuffer.hpp>

#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/Sprite.h"
#include "platform/OSX.h"

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Suite and test name together give each test its own folder, such as
        // shell/RealWindow.SomeTest.
        dataDir = std::string(QV_TEST_TMP) + "/shell/" + info->test_suite_name() + "." +
                  info->name();
        // Clears what an earlier run left; a folder that does not exist yet is no error.
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        setDocumentFolderOverride(dataDir);
        GAMEOPTIONSSTRUCT::graphicsMode = 0;
        GAMEOPTIONSSTRUCT::soundEnabled = 1;
        GAMEOPTIONSSTRUCT::musicEnabled = 1;
        GAMEOPTIONSSTRUCT::keyLeft = 71;
        GAMEOPTIONSSTRUCT::keyRight = 72;
        GAMEOPTIONSSTRUCT::keyJump = 73;
        GAMEOPTIONSSTRUCT::keyAction = 23;
        GAMEOPTIONSSTRUCT::keyPause = 36;
        setHasWindow(false);
        setCurrentInput(InputSnapshot());
        COLORSTRUCT::init();
        Sprite::staticSetSpriteLoadingID(0);
    }

    void TearDown() override {
        BGM::staticClearAll();
        BufferedSound::staticClearAllSounds();
        // Works through whatever loading IDs remain, so the pointer and ID lists must stay in step
        // and each call must remove the front entry, or the loop would not end.
        while (!Sprite::staticLoadedSpritePointers.empty()) {
            Sprite::staticClearAllSpritesWithID(Sprite::staticLoadedSpriteIDs.front());
        }
        setDocumentFolderOverride("");
    }

    std::string dataPath(const std::string& relative) { return dataDir + "/" + relative; }

    std::string dataDir;
};

// A one-second square-wave beep written as a WAV (or, with the extension ".ogg", OGG) file.
inline std::string writeBeep(const std::string& dir, const std::string& name = "beep.wav") {
    std::vector<sf::Int16> samples(44100, 0);
    // The sign flips every 50 samples: 0-49 give -8000, 50-99 give 8000. A period of 100 samples
    // at 44100 per second is a 441 Hz tone.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 50) % 2 ? 8000 : -8000;
    sf::SoundBuffer buffer;
    buffer.loadFromSamples(samples.data(), samples.size(), 1, 44100);
    std::string path = dir + "/" + name;
    buffer.saveToFile(path);
    return path;
}
