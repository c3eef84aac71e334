// The reachability model against the real player: its reach tables come from the player code,
// a pit at a table's limit is crossed by the real level screen playing the crossing's controls,
// and a pit one column wider is what the model calls unreachable.
#include "level_fixture.h"

#include "app/Replay.h"
#include "gameplay/ReachTables.h"
#include "world/WorldReach.h"

namespace {

struct PitCase { bool highJump, running; int dh; };

const PitCase kPits[] = {
    {false, false, 0}, {false, false, 1}, {false, false, -3},
    {true, false, 0},  {true, false, 2},  {true, false, -3},
    {false, true, 0},  {true, true, 1},   {true, true, -6},
};

class PitTest : public LevelTest {
protected:
    // The pit world of ReachTables.h with a green item on the far floor, powerup tiles under the
    // start for the model, and one room over all of it.
    void drawPit(const PitCase& c, int gap) {
        drawPitWorld(*world, c.dh, gap);
        world->setPlayerStart(kPitStartX, kPitFloorY - 1);
        for (int cx = 0; cx < 5; ++cx)
            for (int cy = 0; cy < 5; ++cy) world->setViewID(cx, cy, 1);
        if (c.highJump) put(kPitStartX - 1, kPitFloorY - 1, TILE_POWERUP_JUMP, 2);
        if (c.running) put(kPitStartX - 2, kPitFloorY - 1, TILE_POWERUP_RUN, 2);
        put(kPitEdge + gap + 4, kPitFloorY - c.dh - 1, TILE_COLLECTION, 6);
    }
    bool modelReachesFarFloor() {
        ReachReport r = checkReachability(*world);
        return r.unreachableGreen.empty();
    }
};

TEST_F(PitTest, TablesComeFromThePlayerCode) {
    // Each table is what its powerups make of the same player: higher with the jump powerup,
    // farther when running, and never nearer for a lower landing.
    for (bool run : {false, true}) {
        const ReachTable& low = reachTable(false, run);
        const ReachTable& high = reachTable(true, run);
        EXPECT_GT(high.rise, low.rise);
        for (int dh = ReachTable::kLow; dh <= ReachTable::kHigh; ++dh) {
            EXPECT_GE(high.gapAt(dh), low.gapAt(dh)) << dh;
            if (dh > ReachTable::kLow) {
                EXPECT_GE(low.gapAt(dh - 1), low.gapAt(dh)) << dh;
            }
        }
    }
    for (int dh = ReachTable::kLow; dh <= reachTable(false, false).rise; ++dh)
        EXPECT_GT(reachTable(false, true).gapAt(dh), reachTable(false, false).gapAt(dh)) << dh;
    // The jump powerup alone carries a walking player over a pit of five (no need to run).
    EXPECT_EQ(reachTable(true, false).gapAt(0), 5);
}

TEST_F(PitTest, PitAtTheLimitIsCrossedInTheRealLevelAndOneWiderIsUnreachable) {
    for (const PitCase& c : kPits) {
        const int gap = reachTable(c.highJump, c.running).gapAt(c.dh);
        SCOPED_TRACE(testing::Message() << "jump " << c.highJump << " run " << c.running << " dh " << c.dh
                                        << " gap " << gap);
        ASSERT_GE(gap, 0);

        drawPit(c, gap + 1);
        EXPECT_FALSE(modelReachesFarFloor());
        EXPECT_TRUE(pitCrossing(c.highJump, c.running, c.dh, gap + 1).empty());

        drawPit(c, gap);
        EXPECT_TRUE(modelReachesFarFloor());
        std::vector<unsigned> controls = pitCrossing(c.highJump, c.running, c.dh, gap);
        ASSERT_FALSE(controls.empty());
        // The powerup tiles are for the model; the real level starts with the powerups held.
        world->set(kPitStartX - 1, kPitFloorY - 1, 0);
        world->set(kPitStartX - 2, kPitFloorY - 1, 0);
        startLevel();
        level->powerups = static_cast<unsigned char>((c.highJump ? POWERUP_JUMP : 0) | (c.running ? POWERUP_RUN : 0));
        for (unsigned k : controls) {
            InputSnapshot in;
            applyControls(k, in);
            setCurrentInput(in);
            level->run();
        }
        ASSERT_NE(player(), nullptr);
        EXPECT_EQ(player()->getY(), 24.0f * (kPitFloorY - c.dh - 1));
        EXPECT_GT(player()->getX() + 24, 24.0f * (kPitEdge + 1 + gap));
        level->end();
        level.reset();
    }
}

// Out of water the player gets onto a bank as high as the surface and no higher.
TEST_F(PitTest, SwimmerClimbsOnlyBanksTheTableAllows) {
    EXPECT_EQ(reachTable(false, false).swimRise, 0);
    for (int bank : {0, 1}) {
        SCOPED_TRACE(bank);
        world->clear(0);
        const int surface = 10;
        for (int x = 0; x <= 30; ++x) put(x, 20, TILE_STONE);
        for (int y = 0; y < 20; ++y) put(0, y, TILE_STONE);
        for (int x = 1; x <= 8; ++x)
            for (int y = surface; y < 20; ++y) put(x, y, TILE_WATER, 8);
        for (int x = 9; x <= 30; ++x)
            for (int y = surface - bank; y < 20; ++y) put(x, y, TILE_STONE);
        put(12, surface - bank - 1, TILE_COLLECTION, 6);
        world->setPlayerStart(3, 15);
        EXPECT_EQ(modelReachesFarFloor(), bank <= reachTable(false, false).swimRise);
    }
}

}  // namespace
