// Saving never loses work: failed saves stop the action that asked and keep the world, its
// name and its history; Save As asks before replacing a file; Open refuses what is not a world.
#include <cerrno>
#include <cstring>
#include <fstream>

#include "EditorHarness.h"

namespace {
// Replaces whatever the file held. The stream closes on return, so the bytes are on file before
// the editor opens it.
void writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
// Writes each value as four bytes, the highest first, as the world file has them: 1000 becomes 0,
// 0, 3, 232.
std::vector<unsigned char> u32(std::initializer_list<unsigned int> values) {
    std::vector<unsigned char> out;
    for (unsigned int v : values) {
        for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<unsigned char>(v >> shift));
    }
    return out;
}
// Copied into a string because strerror may reuse its buffer on a later call.
const std::string NO_FOLDER = std::strerror(ENOENT);
}  // namespace

using Saving = EditorTest;

// For each action that first asks about unsaved changes, "yes" leads to a save that fails. The
// action must then not happen, and nothing of the world may be lost.
TEST_F(Saving, AFailedSaveAskedBeforeAnActionStopsTheAction) {
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"New", [this] { menu(NEW_ITEM); }},
        {"Open", [this] { menu(OPEN_ITEM); }},
        {"leaving", [this] { frame({key(sf::Keyboard::Escape)}); }},
    };
    const std::string folder = dataDir + "/gone";
    for (const Case& c : cases) {
        // Made anew for each case, since the previous round removed it.
        std::filesystem::create_directories(folder);
        paths = {folder + "/w.dat"};
        // Gives the world a file name, so the save asked for later goes straight to that path
        // without a panel.
        menu(SAVEAS_ITEM);
        ASSERT_EQ(editor->getFileName(), folder + "/w.dat");
        std::filesystem::remove_all(folder);  // the folder vanishes before the next save
        chooseSlot(2);
        clickTile(4, 4);
        asked.clear();
        // 2 is "yes" to the save question; 0 cancels and 1 means "no".
        answers = {2};
        c.act();
        // The two entries are the question and the error message. A third would mean the action
        // went on, for instance to the Open panel.
        ASSERT_EQ(asked.size(), 2u) << c.what;
        EXPECT_EQ(asked[1], "Could not save the world to:\n\n" + folder + "/w.dat\n\n" + NO_FOLDER) << c.what;
        EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR) << c.what;
        EXPECT_EQ(world().get(4, 4), TILE_STONE) << c.what;
        EXPECT_TRUE(editor->isDirty()) << c.what;
        EXPECT_EQ(editor->getFileName(), folder + "/w.dat") << c.what;
        editor->newFile();
    }
}

TEST_F(Saving, AFailedSaveAsKeepsTheNameTheHistoryAndLeavesNoFile) {
    const std::string good = dataDir + "/good.dat";
    paths = {good};
    menu(SAVEAS_ITEM);
    chooseSlot(2);
    clickTile(1, 1);
    // A name too long for the temporary file beside it: the folder takes files, the write fails.
    const std::string tooLong = dataDir + "/" + std::string(250, 'n');
    for (const std::string& path : {dataDir + "/nofolder/x.dat", tooLong}) {
        asked.clear();
        paths = {path};
        menu(SAVEAS_ITEM);
        ASSERT_EQ(asked.size(), 2u) << path;
        // rfind from position 0 tests for a beginning. The reason at the end is left open because
        // the two paths fail for different ones.
        EXPECT_EQ(asked[1].rfind("Could not save the world to:\n\n" + path + "\n\n", 0), 0u) << asked[1];
        EXPECT_EQ(editor->getFileName(), good);
        EXPECT_TRUE(editor->isDirty());
        EXPECT_FALSE(std::filesystem::exists(path)) << "no empty file is left behind";
    }
    // Counts everything in the folder, because a leftover temporary file has another name and the
    // check for path would miss it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dataDir), {}), 2)
        << "only good.dat and the data folder";
    menu(UNDO_ITEM);
    EXPECT_EQ(world().get(1, 1), 0) << "the undo history survived the failed saves";
}

TEST_F(Saving, SaveAsAsksBeforeReplacingAFile) {
    const std::string other = dataDir + "/other.dat";
    // Three bytes are fewer than a world file needs, so the size alone tells whether the file was
    // replaced.
    writeBytes(other, {1, 2, 3});
    chooseSlot(2);
    clickTile(1, 1);
    yesNoAnswers = {false};
    paths = {other};
    menu(SAVEAS_ITEM);
    // The path panel comes first, then the question about replacing.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "The file\n\n" + other + "\n\nexists already. Replace it?");
    EXPECT_EQ(std::filesystem::file_size(other), 3u) << "no: the file is left alone";
    EXPECT_EQ(editor->getFileName(), "");
    EXPECT_TRUE(editor->isDirty());

    yesNoAnswers = {true};
    paths = {other};
    menu(SAVEAS_ITEM);
    EXPECT_EQ(editor->getFileName(), other);
    EXPECT_FALSE(editor->isDirty());
    EXPECT_GT(std::filesystem::file_size(other), 3u);
}

TEST_F(Saving, OpenRefusesFilesThatAreNotWorlds) {
    struct Case {
        const char* what;
        // Written to the file as they are. 1000 by 1000 tiles, for example, call for 2,000,000
        // bytes of tiles and colours where only four follow the header.
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"too short", {0, 0, 1}},
        {"wrong version", u32({2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"tile counts beyond the end", u32({1, 0, 0, 1000, 1000, 0})},
        {"trigger count beyond the end", u32({1, 0, 0, 1, 1, 0, 5000, 1, 1, 0, 0})},
        {"save point cut short", u32({1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1, 3, 4, 9})},
    };
    const std::string mine = dataDir + "/mine.dat";
    chooseSlot(2);
    clickTile(2, 2);
    paths = {mine};
    // Saving first leaves nothing unsaved, so Open shows just its panel and then the error, the
    // two entries counted below.
    menu(SAVEAS_ITEM);
    for (const Case& c : cases) {
        const std::string bad = dataDir + "/bad.dat";
        writeBytes(bad, c.bytes);
        asked.clear();
        paths = {bad};
        menu(OPEN_ITEM);
        ASSERT_EQ(asked.size(), 2u) << c.what;
        EXPECT_EQ(asked[1].rfind("Could not open the world:\n\n" + bad + "\n\n", 0), 0u) << c.what;
        EXPECT_EQ(world().get(2, 2), TILE_STONE) << c.what;
        EXPECT_EQ(editor->getFileName(), mine) << c.what;
    }
    // The smallest real world opens.
    const std::string fine = dataDir + "/fine.dat";
    // Builds 39 bytes: version 1, player start (3, 4) and size 1 by 1 take 20, tile and colour 2,
    // no triggers and a 1 by 1 view grid 12, view ID 7 one, and a save point count of zero 4.
    writeBytes(fine, [] {
        std::vector<unsigned char> b = u32({1, 3, 4, 1, 1});
        b.push_back(TILE_BRICK);
        b.push_back(12);
        std::vector<unsigned char> rest = u32({0, 1, 1});
        b.insert(b.end(), rest.begin(), rest.end());
        b.push_back(7);
        rest = u32({0});
        b.insert(b.end(), rest.begin(), rest.end());
        return b;
    }());
    paths = {fine};
    menu(OPEN_ITEM);
    EXPECT_EQ(editor->getFileName(), fine);
    EXPECT_EQ(world().get(0, 0), TILE_BRICK);
    EXPECT_EQ(world().getViewID(0, 0), 7);
}
