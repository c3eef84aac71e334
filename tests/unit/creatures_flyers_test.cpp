// Bees, hives, dragons (and eyegons, which run the same code) and fireballs.
#include <cmath>

#include "CreatureArena.h"
#include "creatures/cBee.h"
#include "creatures/cBullet.h"
#include "creatures/cDragon.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cEyegon.h"
#include "creatures/cHive.h"

namespace {

TEST(Bee, ChasesThePlayersCentreOneAxisAtATime) {
  CreatureArena arena;
  cPlayer* hero = arena.addPlayer(50, 38);  // centre (62, 50): level with the bee
  auto* bee = arena.add<cBee>(100.0f, 50.0f);
  arena.frames(3);
  EXPECT_EQ(bee->getX(), 95.5f);
  EXPECT_EQ(bee->getY(), 50);
  hero->setPosition(150, 150);
  arena.frame();
  EXPECT_EQ(bee->getX(), 97);
  EXPECT_EQ(bee->getY(), 51.5f);
}

TEST(Hive, FirstBeeAtOnceThenEvery31FramesAndShotsPassThrough) {
  CreatureArena arena;
  auto* hive = arena.add<cHive>(96.0f, 96.0f, static_cast<unsigned char>(3));
  auto* shot = arena.add<cBullet>(96.0f, 96.0f, 0.0f);  // inside the hive, clear of the bees
  arena.frame();
  ASSERT_EQ(arena.count("bee"), 1);
  EXPECT_EQ(arena.all<cBee>()[0]->getX(), 120);
  EXPECT_EQ(arena.all<cBee>()[0]->getY(), 120);
  arena.frames(30);
  EXPECT_EQ(arena.count("bee"), 1);
  arena.frame();
  EXPECT_EQ(arena.count("bee"), 2);
  arena.frames(62);  // frames 63 and 94: no limit, no player needed
  EXPECT_EQ(arena.count("bee"), 4);
  EXPECT_FALSE(shot->getDestroyed());
  EXPECT_FALSE(hive->getDestroyed());
}

// Dragon at (240, 240): it senses a player whose x lies within 96 pixels of its body.
struct DragonPit : CreatureArena {
  cDragon* dragon;
  cPlayer* hero;
  explicit DragonPit(float playerX) {
    hero = addPlayer(playerX, 100);
    dragon = add<cDragon>(240.0f, 240.0f, static_cast<unsigned char>(6));
  }
};

TEST(Dragon, RisesInEightFramesAndHoldsWhenThePlayerIsLevel) {
  DragonPit pit(300);
  for (int f = 1; f <= 8; ++f) {
    pit.frame();
    EXPECT_EQ(pit.dragon->getY(), 240 - 6 * f);
  }
  EXPECT_TRUE(pit.dragon->isFullyRisen());
  pit.frames(3);
  EXPECT_EQ(pit.dragon->getY(), 192);

  pit.hero->setX(500);  // out of range: it sinks back
  pit.frames(2);
  EXPECT_EQ(pit.dragon->getY(), 204);
  pit.hero->setX(240);  // straight above: it stays where it is
  pit.frames(5);
  EXPECT_EQ(pit.dragon->getY(), 204);
}

TEST(Dragon, SensingRangeOnEitherSide) {
  struct Case {
    float playerX;
    bool rises;
  };
  const Case cases[] = {{144, true}, {143, false}, {360, true}, {361, false}};
  for (const Case& c : cases) {
    DragonPit pit(c.playerX);
    pit.frame();
    EXPECT_EQ(pit.dragon->getY() < 240, c.rises) << c.playerX;
  }
}

TEST(Dragon, FiresOnlyWhenFullyOutAndLosesAShotDueWhileRising) {
  DragonPit pit(300);
  pit.frames(29);
  EXPECT_EQ(pit.count("dragonfireball"), 0);
  pit.frame();
  ASSERT_EQ(pit.count("dragonfireball"), 1);
  EXPECT_EQ(pit.dragon->getDrawColor(), 14);
  // Aimed from (252, 204) at the player's corner (300, 100), and already one step on its way.
  auto* fireball = pit.all<cDragonFireball>()[0];
  const float length = std::sqrt(48.0f * 48.0f + 104.0f * 104.0f);
  EXPECT_NEAR(fireball->getDx(), 48 / length, 1e-5);
  EXPECT_NEAR(fireball->getDy(), -104 / length, 1e-5);
  EXPECT_NEAR(fireball->getX(), 252 + 4 * 48 / length, 1e-4);

  DragonPit late(600);  // far away: stays hidden
  late.frames(26);
  late.hero->setX(300);
  late.frames(4);  // frame 30: due, but only 4 of 8 rising steps done
  EXPECT_EQ(late.count("dragonfireball"), 0);
  late.frames(44);
  EXPECT_EQ(late.count("dragonfireball"), 0);
  late.frame();  // frame 75
  EXPECT_EQ(late.count("dragonfireball"), 1);
}

TEST(Dragon, AHiddenDragonCanStillBeShot) {
  CreatureArena arena;
  auto* dragon = arena.add<cDragon>(240.0f, 240.0f, static_cast<unsigned char>(2));
  arena.add<cBullet>(240.0f, 250.0f, 0.0f);
  arena.frame();
  EXPECT_EQ(dragon->getHP(), 2);
  EXPECT_EQ(dragon->getY(), 240);
}

TEST(Eyegon, RunsTheDragonsCode) {
  DragonPit pit(300);
  auto* eyegon = pit.add<cEyegon>(240.0f, 240.0f, static_cast<unsigned char>(7));
  pit.frames(30);
  EXPECT_EQ(eyegon->getY(), 192);
  EXPECT_EQ(pit.count("dragonfireball"), 2);
  EXPECT_EQ(eyegon->getType(), "eyegon");
}

TEST(Fireball, FliesStraightUntilTerrainAndShotsPassThrough) {
  CreatureArena arena;
  arena.tiles(10, 0, 1, 10);  // a wall at x 240
  auto* fireball = arena.add<cDragonFireball>(100.0f, 100.0f, 200.0f, 100.0f, 4.0f);
  auto* shot = arena.add<cBullet>(100.0f, 100.0f, 0.0f);
  arena.frame();
  EXPECT_EQ(fireball->getX(), 104);
  EXPECT_EQ(fireball->getY(), 100);
  EXPECT_FALSE(shot->getDestroyed());
  // Its 6 x 6 box sits 9 pixels in: from x 224 the next step would put the box into the wall.
  arena.frames(40);
  EXPECT_TRUE(fireball->getDestroyed());
  EXPECT_EQ(fireball->getX(), 224);

  auto* diagonal = arena.add<cDragonFireball>(0.0f, 0.0f, 30.0f, 40.0f, 5.0f);
  arena.frame();
  EXPECT_FLOAT_EQ(diagonal->getX(), 3);
  EXPECT_FLOAT_EQ(diagonal->getY(), 4);
}

}  // namespace
