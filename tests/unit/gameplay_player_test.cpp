// The player's motion and actions, frame by frame, in small worlds.
#include "level_fixture.h"

#include <cmath>

#include "creatures/cBasicEnemy.h"

namespace {

// A contact enemy standing still, for knock-back and damage.
class StillEnemy : public cBasicEnemy {
public:
    StillEnemy(scLevel* lvl, const std::string& kind, float px, float py, int dmg) : cBasicEnemy(lvl)
    {
        type = kind;
        x = px;
        y = py;
        hitbox(24, 24, 0, 0);
        setDamage(dmg);
    }
};

// yspeed after each held frame of a jump from the ground: the push, then the rising gravity.
std::vector<float> risingSpeeds(const std::vector<float>& pushes)
{
    std::vector<float> out;
    float v = 0;
    for (float push : pushes) {
        v = v - push + 0.275f;
        out.push_back(v);
    }
    return out;
}

}  // namespace

TEST_F(LevelTest, JumpPushHalvesEveryHeldFrame)
{
    struct Case {
        unsigned char powerups;
        std::vector<float> pushes;
    } cases[] = {
        {0, {2.1f, 1.05f, 0.525f, 0.2625f, 0.13125f, 0.065625f, 0}},
        {1, {2.7f, 1.35f, 0.675f, 0.3375f, 0.16875f, 0.084375f, 0}},
    };
    for (const Case& c : cases) {
        startLevel();
        level->powerups = c.powerups;
        const std::vector<float> expected = risingSpeeds(c.pushes);
        for (size_t f = 0; f < expected.size(); ++f) {
            frame("J");
            EXPECT_NEAR(player()->getYspeed(), expected[f], 1e-4) << "powerups " << (int)c.powerups << " frame " << f;
        }
        level->end();
        level.reset();
    }
}

TEST_F(LevelTest, ReleasingJumpEndsThePushAndTheCeilingStopsTheStart)
{
    startLevel();
    frame("J");
    frame();
    EXPECT_NEAR(player()->getYspeed(), -2.1f + 0.275f + 0.275f, 1e-4);  // only the first push
    frame("J");  // in the air a new press does not push
    EXPECT_NEAR(player()->getYspeed(), -2.1f + 3 * 0.275f, 1e-4);
    level->end();

    put(2, 4, TILE_STONE);  // a one-tile-high gap
    startLevel();
    frames(3, "J");
    EXPECT_EQ(player()->getY(), 120);
    EXPECT_EQ(player()->getYspeed(), 0);
}

TEST_F(LevelTest, FallingLandsOnTheTileGrid)
{
    world->setPlayerStart(2, 1);
    startLevel();
    player()->setX(50);
    float lastY = player()->getY();
    for (int f = 0; f < 40; ++f) {
        frame();
        EXPECT_LE(player()->getY() + 24, 144) << "never inside the floor";
        lastY = player()->getY();
    }
    EXPECT_EQ(lastY, 120);
    EXPECT_EQ(player()->getX(), 48);  // x snaps to a multiple of 3 on landing
    EXPECT_EQ(player()->getYspeed(), 0);
}

TEST_F(LevelTest, SwimmingRisesAtTwoAndFallsAtMostThree)
{
    for (int y = 0; y <= 30; ++y) row(0, 14, y, TILE_WATER, 10);
    row(0, 14, 31, TILE_STONE);
    world->setPlayerStart(2, 10);
    startLevel();
    frame("J");
    EXPECT_NEAR(player()->getYspeed(), -1.8f, 1e-4);  // -2 against a gravity of 0.2
    EXPECT_EQ(player()->getY(), 238);
    frame("J");
    EXPECT_EQ(player()->getY(), 236);

    float maxStep = 0;
    float y = player()->getY();
    for (int f = 0; f < 60; ++f) {
        frame();
        maxStep = std::max(maxStep, player()->getY() - y);
        y = player()->getY();
    }
    EXPECT_FLOAT_EQ(maxStep, 3);
}

TEST_F(LevelTest, DoubleTapWithinTenFramesTogglesRunning)
{
    struct Case {
        int gap;
        bool hasRun;
        bool running;
    } cases[] = {{9, true, true}, {10, true, false}, {2, false, false}};
    for (const Case& c : cases) {
        startLevel();
        frame();  // keys held as a level opens count only once released
        level->powerups = c.hasRun ? 16 : 0;
        frame("L");
        frames(c.gap - 1);
        frame("L");
        EXPECT_EQ(player()->isRunning(), c.running) << "gap " << c.gap;
        level->end();
        level.reset();
    }
}

TEST_F(LevelTest, RunningWalksSixAndFallsBackToThreeAtWalls)
{
    put(14, 5, TILE_STONE);
    world->setPlayerStart(10, 5);
    startLevel();
    frame();  // keys held as a level opens count only once released
    level->powerups = 16;
    tap("R");
    frame("R");  // second press: running
    ASSERT_TRUE(player()->isRunning());
    const float x0 = player()->getX();
    frame("R");
    EXPECT_EQ(player()->getX(), x0 + 6);
    // Next to the wall a full step no longer fits; a walking step still does while there is room.
    player()->setX(309);
    frame("R");
    EXPECT_EQ(player()->getX(), 312);
}

TEST_F(LevelTest, HoldingActionTogglesXRaySightOnceAt25Frames)
{
    startLevel();
    frame();  // keys held as a level opens count only once released
    level->powerups = 8;
    frames(24, "A");
    EXPECT_FALSE(level->getSightMode());
    frame("A");
    EXPECT_TRUE(level->getSightMode());
    frames(20, "A");
    EXPECT_TRUE(level->getSightMode());
    EXPECT_EQ(level->statisticShotsFired, 1);
    level->end();

    startLevel();  // without the powerup the hold only fires the first shot
    frame();  // keys held as a level opens count only once released
    frames(30, "A");
    EXPECT_FALSE(level->getSightMode());
    EXPECT_EQ(level->statisticShotsFired, 1);
}

TEST_F(LevelTest, EnemyContactKnocksBackHurtsAndBlinksFor81Frames)
{
    startLevel();
    level->add(new StillEnemy(level.get(), "slime", 60, 120, 2));
    frame();
    EXPECT_EQ(level->getPlayerHP(), 3u);
    EXPECT_EQ(player()->getHspeed(), -3);  // pushed away from the slime
    EXPECT_TRUE(player()->getHurtFlash());
    EXPECT_EQ(level->statisticDamageTaken, 2);

    // Kept on the slime, the player takes the next hit in the frame the blinking ends.
    int invulnerable = 0;
    while (level->getPlayerHP() == 3u && invulnerable < 200) {
        player()->setPosition(60, 120);
        frame();
        ++invulnerable;
    }
    EXPECT_EQ(invulnerable, 81);
    EXPECT_EQ(level->getPlayerHP(), 1u);
    EXPECT_TRUE(player()->getHurtFlash());  // blinking again
}

TEST_F(LevelTest, HurtFromOutsideIsIgnoredWhileBlinkingAndTheBlinkEndsDark)
{
    startLevel();
    player()->hurtMe(1);
    player()->hurtMe(1);
    EXPECT_EQ(level->getPlayerHP(), 4u);
    frames(80);
    EXPECT_EQ(player()->getHurtTimes(), 1);
    frame();
    EXPECT_EQ(player()->getHurtTimes(), 0);
    EXPECT_FALSE(player()->getHurtFlash());
    player()->hurtMe(1);
    EXPECT_EQ(level->getPlayerHP(), 3u);
}

TEST_F(LevelTest, MagmaKillsEvenWhileBlinkingButNotWithTheFirePowerup)
{
    put(4, 5, TILE_MAGMA, 2);
    startLevel();
    level->add(new StillEnemy(level.get(), "slime", 60, 120, 1));
    frame();
    ASSERT_GT(player()->getHurtTimes(), 0);
    player()->setX(96);
    frame();
    EXPECT_EQ(level->getPlayerPtr(), nullptr);
    EXPECT_EQ(level->statisticDeaths, 1);
    level->end();

    startLevel();
    level->powerups = 4;
    player()->setX(96);
    frames(3);
    EXPECT_NE(level->getPlayerPtr(), nullptr);
}

TEST_F(LevelTest, SwitchOpensAndClosesEveryLinkedDoor)
{
    put(2, 5, TILE_SWITCH_OFF, 11);
    put(6, 5, TILE_DOOR, 5);
    put(6, 4, TILE_DOOR, 7);
    put(8, 5, TILE_STONE, 3);  // linked but not a door: left alone
    world->addTrigger(2, 5, 6, 5);
    world->addTrigger(6, 4, 2, 5);
    world->addTrigger(2, 5, 8, 5);
    startLevel();
    frame();  // keys held as a level opens count only once released
    LevelData* w = level->getLevelData();
    tap("A");
    EXPECT_EQ(w->get(2, 5), TILE_SWITCH_ON);
    EXPECT_EQ(w->getColor(2, 5), 13);
    EXPECT_EQ(w->get(6, 5), TILE_DOOR_OPENED);
    EXPECT_EQ(w->get(6, 4), TILE_DOOR_OPENED);
    EXPECT_EQ(w->getColor(6, 4), 7);
    EXPECT_EQ(w->get(8, 5), TILE_STONE);
    EXPECT_EQ(level->statisticShotsFired, 0);  // using a switch fires no shot

    tap("A");
    EXPECT_EQ(w->get(2, 5), TILE_SWITCH_OFF);
    EXPECT_EQ(w->getColor(2, 5), 11);
    EXPECT_EQ(w->get(6, 5), TILE_DOOR);
    EXPECT_EQ(w->get(6, 4), TILE_DOOR);
}

TEST_F(LevelTest, PortalMovesThePlayerAndSetsTheDestinationsSpecialAction)
{
    put(2, 5, TILE_PORTAL, 7);
    put(11, 5, TILE_PORTAL, 7);
    world->addTrigger(2, 5, 11, 5);
    world->setSavePoint(11, 5, "EAST");
    startLevel();
    frame();  // keys held as a level opens count only once released
    tap("A");
    EXPECT_EQ(player()->getX(), 264);
    EXPECT_EQ(player()->getY(), 120);
    EXPECT_EQ(level->getSpecialAction(), "EAST");
    tap("A");  // and back: the player start stands for the spawn name
    EXPECT_EQ(player()->getX(), 48);
    EXPECT_EQ(level->getSpecialAction(), LevelData::SPAWN_NAME);
}

TEST_F(LevelTest, PickUpsComeBackWhenThePlayerDiesBeforeSaving)
{
    put(4, 5, TILE_POWERUP_FIRE, 2);
    put(5, 5, TILE_COLLECTION, 6);
    put(8, 5, TILE_DEATH, 1);
    startLevel();
    LevelData* w = level->getLevelData();
    int guard = 0;
    while (level->getPlayerPtr() && guard++ < 200) {
        frame("R");
        if (level->hasGeneralDialog()) tap("A");
    }
    ASSERT_EQ(level->getPlayerPtr(), nullptr);
    EXPECT_TRUE(level->hasPowerup(4));
    EXPECT_EQ(level->hiddenCubes, 1u);
    EXPECT_EQ(w->get(4, 5), 0);
    EXPECT_EQ(w->get(5, 5), 0);

    frames(15);  // the sparkle fades, then the respawn
    ASSERT_NE(level->getPlayerPtr(), nullptr);
    EXPECT_EQ(player()->getX(), 48);
    EXPECT_FALSE(level->hasPowerup(4));
    EXPECT_EQ(level->hiddenCubes, 0u);
    EXPECT_EQ(w->get(4, 5), TILE_POWERUP_FIRE);
    EXPECT_EQ(w->getColor(4, 5), 2);
    EXPECT_EQ(w->get(5, 5), TILE_COLLECTION);
    EXPECT_EQ(level->statisticDeaths, 1);
}

TEST_F(LevelTest, TwoOrbsInOneFrameGiveThreePointsOnce)
{
    put(2, 5, TILE_ORB, 14);
    put(3, 5, TILE_ORB, 14);
    startLevel();
    player()->setX(60);
    frames(10);
    EXPECT_EQ(level->getLevelData()->get(2, 5), 0);
    EXPECT_EQ(level->getLevelData()->get(3, 5), 0);
    EXPECT_EQ(level->getPlayerHP(), 8u);
    EXPECT_EQ(level->getPlayerMaxHP(), 8u);
    EXPECT_FALSE(level->hasGeneralDialog());
}

TEST_F(LevelTest, PlayerRecordKeepsMovementStateAndDefaultsToFacingLeft)
{
    startLevel();
    frame("R");
    SerializedBuffer record;
    player()->serialize(&record);
    EXPECT_EQ(record.readString("classID", ""), "cPlayer");
    EXPECT_EQ(record.readString("type", ""), "player");

    cPlayer loaded(level.get(), 0, 0);
    loaded.unserialize(&record);
    EXPECT_EQ(loaded.getX(), player()->getX());
    EXPECT_EQ(loaded.getFaceDir(), 2);

    SerializedBuffer sparse;
    sparse.addInt("destroyed", 0);
    sparse.addInt("frame", 9999);
    cPlayer fresh(level.get(), 0, 0);
    fresh.unserialize(&sparse);
    EXPECT_EQ(fresh.getFaceDir(), 0);
    EXPECT_EQ(fresh.getColor(), 15);
    EXPECT_LE(fresh.getFrame(), 19);  // a bad frame cannot pick a picture that does not exist
}

TEST_F(LevelTest, APlayerKilledByALaterEntityDoesNothingInItsLastUpdate)
{
    put(3, 5, TILE_POWERUP_FIRE, 2);
    startLevel();
    frame();
    level->killPlayer();  // as a creature after the player in the list would
    cEntity* dead = level->getEntities()->front();
    dead->setX(60);     // on the powerup
    frame("A");
    EXPECT_FALSE(level->hasPowerup(4));
    EXPECT_EQ(level->getLevelData()->get(3, 5), TILE_POWERUP_FIRE);
    EXPECT_EQ(level->statisticShotsFired, 0);
    EXPECT_EQ(level->getPlayerPtr(), nullptr);
}

TEST_F(LevelTest, LeavingTheWorldGridKillsThePlayer)
{
    struct Case {
        const char* way;
        int startX, startY;
        const char* held;
    } cases[] = {
        {"falls through an open bottom row", 20, LevelData::HEIGHT - 3, ""},
        {"walks off the left edge", 0, 5, "L"},
    };
    for (const Case& c : cases) {
        world->setPlayerStart(c.startX, c.startY);
        startLevel();
        frame();
        for (int i = 0; i < 60 && level->statisticDeaths == 0; ++i) frame(c.held);
        EXPECT_EQ(level->statisticDeaths, 1) << c.way;
        level->end();
        level.reset();
    }
}
