// One press, one effect: the press that queues dialogs, closes an overlay or opens the level does
// not also act a second time. Presses are held for five frames, as a person presses.
#include "level_fixture.h"

namespace {

constexpr int kHeld = 5;

int liveShots(scLevel& lvl)
{
    int n = 0;
    for (cEntity* e : *lvl.getEntities())
        if (e->getType() == "bullet") ++n;
    return n;
}

}  // namespace

class PressTest : public LevelTest {
protected:
    // The action key held for a human press, then released.
    void press(const std::string& key = "A")
    {
        frames(kHeld, key);
        frames(2);
    }
};

TEST_F(PressTest, PortalBackToTheStartShowsEveryDialogOnePressEach)
{
    // A one-way portal at (8, 5) leads to the player start (2, 5); the world has one green item,
    // counted when the world is loaded from its file.
    put(8, 5, TILE_PORTAL, 7);
    world->addTrigger(8, 5, 2, 5);
    put(12, 5, TILE_COLLECTION, 6);
    const std::string file = QV_TEST_TMP "/press-portal.dat";
    ASSERT_TRUE(world->saveToFile(file));
    runOptions.playFile = file;

    struct Case {
        unsigned greenHeld;
        size_t dialogs;
        std::string secondLine;
    } cases[] = {{0, 6, "A WINNER IS"}, {1, 1, "YOU HAVE NO"}};
    for (const Case& c : cases) {
        startLevel(false);
        level->hiddenCubes = c.greenHeld;
        frame();
        player()->setX(8 * 24);
        press();
        ASSERT_EQ(level->getSpecialAction(), LevelData::SPAWN_NAME);
        ASSERT_EQ(level->dialogLines[1].size(), c.dialogs) << c.dialogs;
        EXPECT_EQ(level->dialogLines[1].front(), c.secondLine);
        size_t presses = 0;
        while (level->hasGeneralDialog() && presses < 10) {
            press();
            ++presses;
        }
        EXPECT_EQ(presses, c.dialogs);
        level->end();
        level.reset();
    }
}

TEST_F(PressTest, ThePressThatClosesAnOverlayDoesNotActInTheWorld)
{
    struct Case {
        const char* overlay;
        bool pause;  // else the dialog of the run powerup
    } cases[] = {{"powerup dialog", false}, {"pause menu", true}};
    for (const Case& c : cases) {
        put(2, 5, TILE_SWITCH_OFF, 11);  // the player stands on a switch
        startLevel();
        frame();
        if (c.pause) {
            press("P");
        } else {
            level->obtainPowerup(16);
            frames(3);
        }
        ASSERT_TRUE(level->paused || level->hasGeneralDialog()) << c.overlay;
        press();  // dismisses the dialog, or chooses RESUME (preselected)
        EXPECT_FALSE(level->paused || level->hasGeneralDialog()) << c.overlay;
        EXPECT_EQ(level->getLevelData()->get(2, 5), TILE_SWITCH_OFF) << c.overlay;
        EXPECT_EQ(level->statisticShotsFired, 0) << c.overlay;
        // The next press acts as usual.
        press();
        EXPECT_EQ(level->getLevelData()->get(2, 5), TILE_SWITCH_ON) << c.overlay;
        level->end();
        level.reset();
    }
}

TEST_F(PressTest, ThePressThatOpensTheLevelFiresNoShot)
{
    startLevel();
    frames(4, "A");  // the press that chose the save slot, still held
    frames(2);
    EXPECT_EQ(level->statisticShotsFired, 0);
    EXPECT_EQ(liveShots(*level), 0);
    press();
    EXPECT_EQ(level->statisticShotsFired, 1);
}
