// The route bot's fight probe: what it foresees from a copy of the level is what the level
// then does, and looking ahead leaves the game's random draws as they were.
#include "bot/FightProbe.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "CreatureArena.h"
#include "creatures/cGhostBoss.h"

namespace {

// A ghost held still, level with a player standing on the floor 97 pixels to its right.
struct GhostOnFloor : CreatureArena {
  cGhostBoss* ghost;
  GhostOnFloor() {
    floor(7);
    level->playerHP = level->playerMaxHP = 100;
    playerActs = true;
    addPlayer(200 + 36 + 97, 6 * 24);
    ghost = add<cGhostBoss>(200.0f, 6 * 24 - 36.0f, static_cast<unsigned char>(3));
    ghost->setHspeed(0);
  }
};

TEST(FightProbe, ForeseesTheLungeInFlightAsTheLevelPlaysIt) {
  // Captured while tracking, and far out on the lunge, touching the player in the next three frames: a copy
  // that lost how far the eye is out would start the lunge again and see no hit in them.
  const struct {
    int before, ahead;
  } cases[] = {{100, 30}, {117, 3}};
  for (const auto& c : cases) {
    GhostOnFloor hall;
    hall.frames(c.before);
    FightProbe probe(nullptr);
    probe.capture(*hall.level);
    const FightProbe::Outcome seen = probe.run({}, c.ahead);
    const unsigned hp = hall.level->playerHP;
    hall.frames(c.ahead);
    EXPECT_GT(seen.damage, 0) << c.before;
    EXPECT_EQ(seen.damage, static_cast<int>(hp - hall.level->playerHP)) << c.before;
  }
}

TEST(FightProbe, LeavesTheGamesRandomDrawsAlone) {
  GhostOnFloor hall;
  hall.frames(105);
  FightProbe probe(nullptr);
  probe.capture(*hall.level);
  std::srand(99);
  const int first = std::rand();
  std::srand(99);
  probe.run({}, 60, 5);  // the ghost's next pause and its slimes draw in the probe
  EXPECT_EQ(std::rand(), first);
}

}  // namespace
