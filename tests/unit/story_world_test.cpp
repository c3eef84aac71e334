// The built-in story world: what a player needs to finish it is there and can be reached.
#include "world/LevelData.h"
#include "world/WorldReach.h"
#include "world/WorldSource.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

// Looking up an id that the level lacks yields 0 through the map's operator[], so a missing tile
// shows up as a failed count comparison and not as an error of its own.
std::map<int, int> tileCounts(const LevelData& level) {
    std::map<int, int> counts;
    for (int y = 0; y < LevelData::HEIGHT; ++y)
        for (int x = 0; x < LevelData::WIDTH; ++x) ++counts[level.get(x, y)];
    return counts;
}

class StoryWorld : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        std::vector<WorldSourceFile> files;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to judge a
        // level that was only partly built.
        ASSERT_TRUE(readWorldSourceFolder(QV_SOURCE_DIR "/assets/world", files, error)) << error;
        ASSERT_TRUE(buildWorldFromSources(files, *level, nullptr, error)) << error;
    }
    std::unique_ptr<LevelData> level = std::make_unique<LevelData>();
};

TEST_F(StoryWorld, HoldsEveryItemPowerupAndFigureOfTheStory) {
    std::map<int, int> counts = tileCounts(*level);
    EXPECT_EQ(counts[102], 45) << "green items";
    EXPECT_EQ(counts[110], 10) << "red items";
    for (int powerup : {15, 29, 35, 36, 104}) EXPECT_EQ(counts[powerup], 1) << "powerup " << powerup;
    for (int boss : {24, 49, 48, 28, 109}) EXPECT_EQ(counts[boss], 1) << "boss " << boss;
    for (int figure : {103, 111, 106}) EXPECT_EQ(counts[figure], 1) << "figure " << figure;
    EXPECT_GE(level->getSavePointCount(), 8u);
    EXPECT_GE(level->getPlayerStart().x, 0);
}

TEST_F(StoryWorld, EveryItemPowerupAndRoomCanBeReached) {
    ReachReport reach = checkReachability(*level);
    EXPECT_TRUE(reach.unreachableGreen.empty()) << reach.unreachableGreen.size() << " green items";
    EXPECT_TRUE(reach.unreachableRed.empty()) << reach.unreachableRed.size() << " red items";
    EXPECT_TRUE(reach.unreachablePowerups.empty());
    // 31 is 1 + 2 + 4 + 8 + 16, one bit for each of the five powerups.
    EXPECT_EQ(reach.powerupsReached, 31);
    for (int cy = 0; cy < 64; ++cy) {
        for (int cx = 0; cx < 68; ++cx) {
            int view = level->getViewID(cx, cy);
            // Cells holding 255 belong to no room and are left out.
            if (view != 255) {
                EXPECT_TRUE(reach.viewsReached.count(view)) << "view " << view;
            }
        }
    }
}

// Each powerup is won only after the one before it: jump, shot, fire, x-ray, run. A portal that
// leads from the start into a guarded room would let a player skip the bosses between them.
TEST_F(StoryWorld, PowerupsOpenTheWorldInOrder) {
    ReachReport reach = checkReachability(*level);
    EXPECT_EQ(reach.powerupPass[0], 0) << "the jump powerup needs nothing";
    // The comparison is strict, so two powerups first reached in the same pass fail as well.
    // Passes 0, 1, 2, 3, 4 are accepted; 0, 1, 1 fails at index 2, which the message reports as
    // powerup bit 4.
    for (int bit = 1; bit < 5; ++bit)
        EXPECT_GT(reach.powerupPass[bit], reach.powerupPass[bit - 1]) << "powerup bit " << (1 << bit);
}

// Compares the level file in the resources with a level freshly built from the source folder by
// SetUp. A change to the world source therefore fails here until the level file is built again.
TEST_F(StoryWorld, ShippedLevelFileIsTheCompiledSource) {
    auto shipped = std::make_unique<LevelData>();
    ASSERT_TRUE(shipped->loadFromFile(QV_RESOURCE_DIR "/quorvant.dat"));
    EXPECT_EQ(shipped->getCollectionCount(), 45u);
    EXPECT_EQ(shipped->getCollectionRedCount(), 10u);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 200; ++x) {
            // The fatal form stops at the first differing cell and names it; otherwise a shifted
            // map could report up to 64 x 200 = 12,800 cells.
            ASSERT_EQ(shipped->get(x, y), level->get(x, y)) << x << "," << y;
            ASSERT_EQ(shipped->getExtra(x, y), level->getExtra(x, y)) << x << "," << y;
        }
    EXPECT_EQ(shipped->getTriggerNumber(), level->getTriggerNumber());
}

TEST(WorldSourceErrors, NameTheLineAndTheFault) {
    struct Case { const char* text; const char* error; };
    const Case cases[] = {
        {"room a 0 0 1 1 5\nmap\n", "has no 'end'"},
        {"room a 0 0 1 1 5\nmap\n?\n", "not in the legend"},
        {"tile x 300 0\n", "bad tile id"},
        {"room a 0 0 1 1 5\nmark 1 0 0 start\nmap\n\n\n\n\n\n\n\n\nend\n", "not on its map"},
        {"room a 0 0 1 1 5\nmap\n\n\n\n\n\n\n\n\nend\nroom b 0 0 1 1 6\n", "overlaps"},
        {"room a 0 0 1 1 5\nmap\n\n\n\n\n\n\n\n\nend\n", "no player start"},
        {"link a.1 b.2\n", "unknown mark"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh level, so nothing left by one failed build can affect the next.
        auto level = std::make_unique<LevelData>();
        std::string error;
        EXPECT_FALSE(buildWorldFromSource(c.text, *level, nullptr, error)) << c.text;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // With a start position of 0, rfind can match only at the very beginning, which makes this
        // a prefix test: a message from a single source opens with its line, not with a file name.
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(WorldSourceErrors, AFaultInOneOfSeveralFilesNamesThatFileAndItsLine) {
    const std::vector<WorldSourceFile> files = {
        {"a.world", "# legend\ntile x 2 4"},  // no newline at the end: the next file still starts a line
        {"b.world", "room r 0 0 1 1 5\nmap\n?\n"},
    };
    auto level = std::make_unique<LevelData>();
    std::string error;
    EXPECT_FALSE(buildWorldFromSources(files, *level, nullptr, error));
    // Lines are counted within each file. The "?" is the third line of b.world; counted across
    // both files it would be the fifth.
    EXPECT_EQ(error.rfind("b.world line 3:", 0), 0u) << error;
}

}  // namespace
