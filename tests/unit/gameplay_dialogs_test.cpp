// Dialog queues after pick-ups and special actions, and how presses dismiss them.
#include "level_fixture.h"

namespace {

std::vector<std::string> frontLines(scLevel& lvl)
{
    std::vector<std::string> lines;
    for (auto& q : lvl.dialogLines) lines.push_back(q.empty() ? "<none>" : q.front());
    return lines;
}

size_t queued(scLevel& lvl) { return lvl.dialogLines[0].size(); }

}  // namespace

TEST_F(LevelTest, OnlyTheFirstGreenItemExplainsItself)
{
    startLevel();
    level->obtainCollection();
    frames(2);
    EXPECT_EQ(queued(*level), 2u);
    EXPECT_EQ(frontLines(*level), (std::vector<std::string>{" PAUSE THE ", "  GAME AND ", "   GO TO   ", "STATISTICS "}));
    tap("A");
    EXPECT_EQ(frontLines(*level)[0], "THESE ARE ");
    tap("A");
    EXPECT_FALSE(level->hasGeneralDialog());

    level->obtainCollection();
    frames(3);
    EXPECT_FALSE(level->hasGeneralDialog());
    EXPECT_EQ(level->hiddenCubes, 2u);
}

TEST_F(LevelTest, FirstRedItemAndPowerupsQueueTheirDialogs)
{
    struct Case {
        int give;  // powerup bit, or 0 for a red item
        size_t dialogs;
        std::string lastFirstLine;
    } cases[] = {
        {0, 2, " YOU FOUND "}, {1, 0, ""}, {2, 0, ""}, {8, 1, "  HOLD THE "}, {16, 1, "DOUBLE TAP "},
    };
    for (const Case& c : cases) {
        startLevel();
        if (c.give == 0) level->obtainCollectionRed();
        else level->obtainPowerup(c.give);
        frames(2);
        EXPECT_EQ(queued(*level), c.dialogs) << c.give;
        if (c.dialogs > 0) {
            EXPECT_EQ(level->dialogLines[0].back(), c.lastFirstLine);
        }
        level->end();
        level.reset();
    }
}

TEST_F(LevelTest, ReturningToTheStartWithoutAllGreenItemsTellsTheStory)
{
    // The green item total is counted when a world is loaded from its file.
    put(10, 5, TILE_COLLECTION, 6);
    const std::string file = QV_TEST_TMP "/story-world.dat";
    ASSERT_TRUE(world->saveToFile(file));
    runOptions.playFile = file;
    startLevel(false);
    ASSERT_EQ(level->getLevelData()->getCollectionCount(), 1u);

    level->playerHP = 2;
    level->setSpecialAction(LevelData::SPAWN_NAME);
    EXPECT_EQ(level->getPlayerHP(), 5u);  // healed, and the start is the respawn point
    EXPECT_EQ(level->playerHPBackup, 5u);
    EXPECT_EQ(queued(*level), 6u);
    EXPECT_EQ(frontLines(*level)[1], "A WINNER IS");

    // Held down, the action key dismisses one dialog; each new press one more.
    frame();
    frames(4, "A");
    EXPECT_EQ(queued(*level), 5u);
    frame();
    for (size_t left = 5; left > 0; --left) {
        EXPECT_EQ(queued(*level), left);
        tap("A");
    }
    EXPECT_FALSE(level->hasGeneralDialog());
}

TEST_F(LevelTest, ReturningToTheStartWithEveryGreenItemHasNoLife)
{
    startLevel();  // a world built in code counts no green items, so all of them are found
    level->setSpecialAction(LevelData::SPAWN_NAME);
    ASSERT_EQ(queued(*level), 1u);
    EXPECT_EQ(frontLines(*level), (std::vector<std::string>{"", "YOU HAVE NO", "    LIFE   ", ""}));
}

TEST_F(LevelTest, OtherSpecialActionsAreOnlyStored)
{
    startLevel();
    level->setSpecialAction("SOMEWHERE");
    EXPECT_EQ(level->getSpecialAction(), "SOMEWHERE");
    EXPECT_FALSE(level->hasGeneralDialog());
    EXPECT_EQ(level->lastSaveLocation, LevelData::SPAWN_NAME);
}

TEST_F(LevelTest, BeingEatenByTheKingSavesAtTheStartAndEndsTheGame)
{
    startLevel();
    level->lastSaveLocation = "ELSEWHERE";
    level->setSpecialAction("ENDOFGAMEWHERETHEPLAYERGETSEATEN");
    EXPECT_EQ(level->lastSaveLocation, LevelData::SPAWN_NAME);
    ASSERT_NE(game.getCurrentScreen(), nullptr);
    EXPECT_EQ(game.getCurrentScreen()->getName(), "end");
    game.setCurrentScreen(nullptr);  // drops the ending, which never started
}
