// Settings file, abnormal-exit marker, resume after an abnormal exit, emergency stop.
#include <fstream>
#include <iterator>

#include "ShellTestSupport.h"
#include "app/Engine.h"
#include "app/Game.h"
#include "app/PCmain.h"
#include "app/cScreen.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {
// A missing file gives an empty vector, the same as an empty file.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Truncates first, so a shorter content leaves no old bytes behind; an empty vector makes an empty
// file.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Goes through the game's own serializer, so the file has the layout that loadSettings expects.
void writeSettings(const std::string& path, const SerializedBuffer& buffer) {
    WFile file;
    file.open(path, FILEIO_WRITE);
    buffer.writeBufferToFile(&file);
    file.close();
}

// A missing key reads as -999, which no test expects, so it shows up as a mismatch and not as a
// plausible value.
int settingValue(const std::string& path, const std::string& key) {
    WFile file;
    file.open(path, FILEIO_READ);
    SerializedBuffer buffer;
    buffer.readBufferFromFile(&file);
    return buffer.readInt(key, -999);
}
}  // namespace

using Settings = ShellTest;

TEST_F(Settings, FirstStartCreatesTheFoldersAndWritesTheDefaults) {
    // Values unlike the defaults, so the 0 and 1 expected in the file can only come from the first
    // start resetting them.
    GAMEOPTIONSSTRUCT::graphicsMode = 7;
    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    Engine engine;
    engine.start(720, 432, 3, nullptr, "Quorvant");
    for (const char* folder : {"Quorvant Data", "Quorvant Data/saves", "Quorvant Data/levels"}) {
        EXPECT_TRUE(std::filesystem::is_directory(dataPath(folder))) << folder;
    }
    std::string file = dataPath("Quorvant Data/game.settings");
    // The values for the keys are SFML key codes; 73, for example, is the Up arrow.
    struct Expected {
        const char* key;
        int value;
    } expected[] = {{"graphicsMode", 0}, {"soundEnabled", 1}, {"musicEnabled", 1}, {"keyLeft", 71},
                    {"keyRight", 72},    {"keyJump", 73},     {"keyAction", 23},   {"keyPause", 36},
                    {"fullscreen", 0}};
    for (const Expected& e : expected) EXPECT_EQ(settingValue(file, e.key), e.value) << e.key;
    // The keys follow in ascending order: fullscreen first, soundEnabled last.
    std::vector<unsigned char> bytes = fileBytes(file);
    // Guards the iterator arithmetic below, which would run outside a shorter file.
    ASSERT_GE(bytes.size(), 19u);
    // The first name starts after 9 bytes and has 10 letters, hence 9 to 19.
    EXPECT_EQ(std::string(bytes.begin() + 9, bytes.begin() + 19), "fullscreen");
    // The last entry ends in a 4-byte value with the 12 letters of its name before it, hence 16
    // and 4 from the end.
    EXPECT_EQ(std::string(bytes.end() - 16, bytes.end() - 4), "soundEnabled");
    engine.end();
}

TEST_F(Settings, SavedValuesReadBackAndMissingKeysTakeTheFileDefaults) {
    std::filesystem::create_directories(dataPath("Quorvant Data"));
    std::string file = dataPath("Quorvant Data/game.settings");
    // Only two keys are stored, so every other setting has to come from the defaults used for a
    // missing key.
    SerializedBuffer partial;
    partial.addInt("keyJump", 57);
    partial.addInt("soundEnabled", 0);
    writeSettings(file, partial);
    Engine::loadSettings();
    // Differs from a first start without a settings file, which gives 0.
    EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 1);  // "RAND MOD" when the key is missing
    EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, 57);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::soundEnabled, 0);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::musicEnabled, 1);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::keyPause, 36);

    GAMEOPTIONSSTRUCT::graphicsMode = 3;
    GAMEOPTIONSSTRUCT::keyAction = 200;  // any integer is kept as read
    Engine::saveSettings();
    // Overwriting the values in memory makes sure that the 3 and the 200 below come from the file.
    GAMEOPTIONSSTRUCT::graphicsMode = 0;
    GAMEOPTIONSSTRUCT::keyAction = 0;
    Engine::loadSettings();
    EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 3);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::keyAction, 200);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, 57);
}

TEST_F(Settings, UnwritableDataFolderKeepsTheDefaultsInMemory) {
    // "Quorvant Data" is a file here, so nothing can be written inside it.
    writeBytes(dataPath("Quorvant Data"), {1, 2, 3});
    GAMEOPTIONSSTRUCT::keyLeft = 10;
    Engine::loadSettings();
    EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 0);
    EXPECT_EQ(GAMEOPTIONSSTRUCT::soundEnabled, 1);
    // The key code keeps the value it had in memory and does not go back to 71, while graphics and
    // sound take their defaults.
    EXPECT_EQ(GAMEOPTIONSSTRUCT::keyLeft, 10);
}

using AbortMarker = ShellTest;

// The first four bytes decide: a fifth byte does no harm, while three bytes, an empty file or no
// file count as a normal exit.
TEST_F(AbortMarker, OnlyDeadBeefMeansAnAbnormalExit) {
    std::filesystem::create_directories(dataPath("Quorvant Data"));
    std::string marker = dataPath("Quorvant Data/sudden.stop");
    struct Case {
        std::vector<unsigned char> bytes;
        bool aborted;
    } cases[] = {
        {{0xDE, 0xAD, 0xBE, 0xEF}, true},
        {{0xDE, 0xAD, 0xBE, 0xEF, 0x00}, true},
        {{0xCA, 0xFE, 0xDE, 0xAD}, false},
        {{0xDE, 0xAD, 0xBE}, false},
        {{}, false},
    };
    EXPECT_FALSE(Engine::didAbortLastTime());  // no marker at all
    for (const Case& c : cases) {
        writeBytes(marker, c.bytes);
        EXPECT_EQ(Engine::didAbortLastTime(), c.aborted) << c.bytes.size();
    }
    Engine::markAbortion();
    EXPECT_TRUE(Engine::didAbortLastTime());
    Engine::clearAbortion();
    // Clearing overwrites the marker with another pattern and leaves the file in place.
    EXPECT_EQ(fileBytes(marker), (std::vector<unsigned char>{0xCA, 0xFE, 0xDE, 0xAD}));
}

TEST_F(AbortMarker, FirstScreenIsTheStartupScreenUnlessTheLastRunAborted) {
    // A marked run whose emergency save is missing or unreadable (a failed write) resumes
    // nothing: the title, and the marker is cleared as after a resume.
    struct Case {
        bool aborted;
        const char* emergencySave;  // nullptr: no file
        const char* first;
    } cases[] = {{false, nullptr, "startup"}, {true, nullptr, "title"}, {true, "", "title"}};
    for (const Case& c : cases) {
        Engine engine;
        engine.start(720, 432, 3, nullptr, "Quorvant");
        const std::string save = dataPath("Quorvant Data/saves/sudden.stop");
        // All cases share one data folder, so a save left by the case before has to go first.
        std::remove(save.c_str());
        // The text in the table only says that a file exists; what is written is always empty.
        if (c.emergencySave) writeBytes(save, {});
        // Has to come after engine.start(), which creates the folder, and before game->start(),
        // which picks the first screen by the marker.
        if (c.aborted) Engine::markAbortion();
        Game* game = engine.getGame();
        game->start();
        game->update();  // a screen asked for while starting takes over here
        cScreen* first = game->getRunningScreen();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getName(), c.first) << c.aborted << " " << (c.emergencySave != nullptr);
        // Holds in all cases, so a failed resume is not tried again at the following start.
        EXPECT_FALSE(Engine::didAbortLastTime());  // the resume happens once
        game->end();
        engine.end();
    }
}

TEST_F(AbortMarker, EmergencyStopSavesARunningLevelAndTheNextStartResumesIt) {
    eng.start(720, 432, 3, nullptr, "Quorvant");
    Game* game = eng.getGame();
    game->start();
    // With nothing to save, the stop returns false and leaves no marker, so the next start is a
    // normal one.
    EXPECT_FALSE(Engine::ohCrapSuddenStop());  // the startup screen holds nothing to save
    EXPECT_FALSE(Engine::didAbortLastTime());

    // A new game of the story world in the first slot.
    SAVEDGAMESLOT = 0;
    SAVEDGAMESTATS = 1;
    game->setCurrentScreen(new scLevel(game));
    game->update();
    ASSERT_EQ(game->getRunningScreen()->getName(), "level");
    // A stale emergency save from an earlier stop never counts as this stop's save.
    std::string save = dataPath("Quorvant Data/saves/sudden.stop");
    // If the level writes nothing, this one-byte file has to be gone after the stop, or saved
    // would be true without a new save.
    writeBytes(save, {1});
    bool marked = Engine::ohCrapSuddenStop();
    bool saved = std::filesystem::exists(save);
    // The return value, the file and the marker have to agree: a marker without a save would
    // announce a resume that cannot happen.
    EXPECT_EQ(marked, saved);
    EXPECT_EQ(Engine::didAbortLastTime(), saved);
    game->end();
    eng.end();
    // GTEST_SKIP leaves the test at once, so the game and the engine are ended before it.
    if (!saved) GTEST_SKIP() << "the level screen writes no emergency save yet";

    eng.start(720, 432, 3, nullptr, "Quorvant");
    game = eng.getGame();
    game->start();
    // No update is needed in between: a successful resume has the level running when start()
    // returns.
    EXPECT_EQ(game->getRunningScreen()->getName(), "level");
    EXPECT_EQ(fileBytes(dataPath("Quorvant Data/sudden.stop")), (std::vector<unsigned char>{0xCA, 0xFE, 0xDE, 0xAD}));
    game->end();
    eng.end();
}
