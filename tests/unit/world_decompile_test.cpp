// The decompiler: a level file back into source, and that source compiled again gives the same
// bytes, for the story world, the fixture worlds and a world made in code with what the editor
// can make but the hand-written sources rarely use.
#include "world/LevelData.h"
#include "world/WorldDecompile.h"
#include "world/WorldSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string tmp(const std::string& name) {
    std::filesystem::create_directories(QV_TEST_TMP "/decompile");
    return QV_TEST_TMP "/decompile/" + name;
}

// Decompiles the level, compiles the text and returns the bytes of the compiled world.
std::string roundTrip(LevelData& level, const std::string& name) {
    std::string text, error;
    EXPECT_TRUE(decompileWorld(level, "r", text, error)) << error;
    auto again = std::make_unique<LevelData>();
    EXPECT_TRUE(buildWorldFromSource(text, *again, nullptr, error)) << error << "\n" << text;
    EXPECT_TRUE(again->saveToFile(tmp(name + ".again.dat")));
    return readFile(tmp(name + ".again.dat"));
}

TEST(WorldDecompile, StoryAndFixtureWorldsComeBackByteForByte) {
    std::vector<std::string> files = {QV_RESOURCE_DIR "/quorvant.dat"};
    for (const auto& e : std::filesystem::directory_iterator(QV_SOURCE_DIR "/tests/scripts/fixtures"))
        if (e.path().extension() == ".world") {
            auto level = std::make_unique<LevelData>();
            std::string error;
            ASSERT_TRUE(buildWorldFromSource(readFile(e.path().string()), *level, nullptr, error)) << error;
            const std::string dat = tmp(e.path().stem().string() + ".dat");
            ASSERT_TRUE(level->saveToFile(dat));
            files.push_back(dat);
        }
    ASSERT_GT(files.size(), 3u);
    for (const std::string& f : files) {
        SCOPED_TRACE(f);
        auto level = std::make_unique<LevelData>();
        ASSERT_TRUE(level->loadFromFile(f));
        std::string name = std::filesystem::path(f).stem().string();
        EXPECT_TRUE(roundTrip(*level, name) == readFile(f));
    }
}

// What an editor's world may hold: extra bits besides x-ray, tiles and a trigger end in chunks of
// no room, a switch with two doors, save points listed against the scan order, more kinds of
// tile in one room than a map has characters, and a room that is not a rectangle.
TEST(WorldDecompile, EditorWorldsComeBackByteForByte) {
    auto level = std::make_unique<LevelData>();
    level->setPlayerStart(2, 5);
    for (int x = 0; x < 30; ++x) {
        level->set(x, 6, 2);
        level->setColor(x, 6, 11);
    }
    for (int cx = 0; cx < 2; ++cx) level->setViewID(cx, 0, 4);
    level->setViewID(0, 1, 4);  // an L of three chunks
    level->set(5, 5, 33);
    level->setExtra(5, 5, 0xA3);  // colour 3, extra bits 1 and 3
    level->set(50, 20, 2);         // a tile in a chunk of no view
    level->set(7, 5, 8);
    level->setColor(7, 5, 11);
    level->set(9, 5, 3);
    level->set(11, 5, 3);
    level->addTrigger(7, 5, 9, 5);
    level->addTrigger(7, 5, 11, 5);
    level->addTrigger(20, 5, 80, 30);  // the far end in a chunk of no view
    level->set(20, 5, 4);
    level->setColor(20, 5, 15);
    level->setSavePoint(25, 5, "LATER");
    level->setSavePoint(3, 2, "EARLIER");
    for (int i = 0; i < 120; ++i) {  // every tile of chunk (0, 1) of another kind
        int x = i % 15, y = 8 + i / 15;
        level->set(x, y, static_cast<unsigned char>(i + 1));
        level->setColor(x, y, static_cast<unsigned char>(i % 16));
    }
    const std::string original = tmp("editor.dat");
    ASSERT_TRUE(level->saveToFile(original));
    auto loaded = std::make_unique<LevelData>();
    ASSERT_TRUE(loaded->loadFromFile(original));
    EXPECT_TRUE(roundTrip(*loaded, "editor") == readFile(original));
}

TEST(WorldDecompile, RefusesWhatNoSourceCanHold) {
    auto level = std::make_unique<LevelData>();
    std::string text, error;
    EXPECT_FALSE(decompileWorld(*level, "r", text, error));
    EXPECT_NE(error.find("player start"), std::string::npos);
    level->setPlayerStart(1, 1);
    level->set(1022, 3, 2);  // past the last whole chunk column
    EXPECT_FALSE(decompileWorld(*level, "r", text, error));
}

}  // namespace
