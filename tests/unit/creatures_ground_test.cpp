// Ground enemies: the patrol step, the falling step, the crawler's piling and hopping, the
// walker's shots, the yeti's walk, and the inert colour-11 copies.
#include <algorithm>
#include <memory>

#include "CreatureArena.h"
#include "creatures/EntityFactory.h"
#include "creatures/cBullet.h"
#include "creatures/cCrawler.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cSlime.h"
#include "creatures/cWalker.h"
#include "creatures/cYeti.h"

namespace {

cSlime* addSlime(CreatureArena& arena, float x, float y, float speed, unsigned char colour = 6) {
  return arena.add<cSlime>(x, y, colour, speed);
}

TEST(Patrol, SlimeOnAOneTileLedgeTurnsAtItsEndsWithoutMoving) {
  CreatureArena arena;
  arena.tiles(5, 5, 1, 1);  // the ledge: x 120 to 143, top at y 120
  cSlime* slime = addSlime(arena, 120, 96, 2);
  const float xs[] = {122, 124, 126, 128, 130, 132, 132 /* turns */, 130, 128};
  for (float expected : xs) {
    arena.frame();
    EXPECT_EQ(slime->getX(), expected);
  }
  float lowest = 0, left = 1000, right = 0;
  for (int i = 0; i < 100; ++i) {
    arena.frame();
    lowest = std::max(lowest, slime->getY());
    left = std::min(left, slime->getX());
    right = std::max(right, slime->getX());
  }
  EXPECT_LT(lowest, 97);  // it never falls
  EXPECT_EQ(left, 108);
  EXPECT_EQ(right, 132);
}

TEST(Patrol, TurnsAtWallsAndAtRoomBorders) {
  CreatureArena arena;
  arena.world().setViewID(2, 0, 2);  // room border at x = 720
  arena.floor(5, 0, 40);
  arena.tiles(10, 4, 1, 1);  // wall at x 240
  cSlime* atWall = addSlime(arena, 214, 96, 2);
  cSlime* atBorder = addSlime(arena, 694, 96, 2);
  arena.frame();
  EXPECT_EQ(atWall->getX(), 216);
  EXPECT_EQ(atBorder->getX(), 696);
  arena.frame();  // 216 + 2 would touch the wall; 696 + 24 looks into the other room
  EXPECT_EQ(atWall->getX(), 216);
  EXPECT_EQ(atWall->getHspeed(), -2);
  EXPECT_EQ(atBorder->getX(), 696);
  EXPECT_EQ(atBorder->getHspeed(), -2);
}

TEST(Falling, GravityCapsAtEightAndLandsOnTheGrid) {
  CreatureArena arena;
  arena.floor(15);  // top at y 360
  cSlime* slime = addSlime(arena, 24, 0, 2);
  const float ys[] = {0.45f, 1.35f, 2.7f, 4.5f};
  for (float expected : ys) {
    arena.frame();
    EXPECT_FLOAT_EQ(slime->getY(), expected);
  }
  EXPECT_EQ(slime->getX(), 32);  // in the air it keeps walking
  float fastest = 0;
  for (int i = 0; i < 60; ++i) {
    arena.frame();
    fastest = std::max(fastest, slime->getVspeed());
  }
  EXPECT_FLOAT_EQ(fastest, 8);
  EXPECT_EQ(slime->getY(), 336);
  EXPECT_EQ(slime->getVspeed(), 0);
}

TEST(Crawler, HopsAtAWallUnlessACrawlerStandsOnIt) {
  CreatureArena arena;
  arena.floor(5);
  arena.tiles(3, 3, 1, 2);  // a wall two tiles high at x 72
  arena.addPlayer(300, 96);
  auto* lone = arena.add<cCrawler>(48.0f, 96.0f, static_cast<unsigned char>(7));
  arena.frame();
  EXPECT_EQ(lone->getX(), 48);  // it does not move sideways into the wall
  EXPECT_EQ(lone->getY(), 92);
  EXPECT_FLOAT_EQ(lone->getVspeed(), -3.725f);

  CreatureArena piled;
  piled.floor(5);
  piled.tiles(3, 3, 1, 2);
  piled.addPlayer(300, 96);
  auto* bottom = piled.add<cCrawler>(48.0f, 96.0f, static_cast<unsigned char>(7));
  piled.add<cCrawler>(48.0f, 72.0f, static_cast<unsigned char>(7));
  piled.frame();
  EXPECT_EQ(bottom->getY(), 96);
  EXPECT_EQ(bottom->getVspeed(), 0.45f);  // only gravity: no hop
}

TEST(Crawler, WalksTowardsThePlayerAndStopsNoseToNose) {
  CreatureArena arena;
  arena.floor(5);
  arena.addPlayer(120, 96);
  auto* a = arena.add<cCrawler>(48.0f, 96.0f, static_cast<unsigned char>(7));
  auto* b = arena.add<cCrawler>(192.0f, 96.0f, static_cast<unsigned char>(7));
  arena.frames(40);
  EXPECT_EQ(a->getX(), 108);
  EXPECT_EQ(b->getX(), 132);
  EXPECT_EQ(a->getHspeed(), 2);
  EXPECT_EQ(b->getHspeed(), -2);
}

TEST(Crawler, KeepsItsDirectionInThePlayersColumn) {
  CreatureArena arena;
  arena.floor(5);
  arena.addPlayer(100, 20);
  auto* crawler = arena.add<cCrawler>(100.0f, 96.0f, static_cast<unsigned char>(7));
  crawler->setHspeed(-2);
  arena.frame();
  EXPECT_EQ(crawler->getX(), 98);
}

// A walker of colour 9 on a floor at (120, 72), the player standing far to its right.
struct WalkerRange : CreatureArena {
  cWalker* walker;
  WalkerRange() {
    floor(5);
    addPlayer(300, 96);
    walker = add<cWalker>(120.0f, 72.0f, static_cast<unsigned char>(9));
  }
};

TEST(Walker, FiresEvery45FramesAfterThe30th) {
  WalkerRange arena;
  cWalker* walker = arena.walker;
  arena.frames(29);
  EXPECT_EQ(arena.count("dragonfireball"), 0);
  arena.frame();
  ASSERT_EQ(arena.count("dragonfireball"), 1);
  EXPECT_EQ(walker->getDrawColor(), 14);
  auto* fireball = arena.all<cDragonFireball>()[0];
  EXPECT_GT(fireball->getDx(), 0.99f);  // aimed along the floor at the player

  arena.frames(9);
  EXPECT_EQ(walker->getDrawColor(), 14);
  arena.frame();  // timer at 35: the firing flash ends
  EXPECT_EQ(walker->getDrawColor(), 9);
  arena.frames(34);
  EXPECT_EQ(arena.count("dragonfireball"), 1);
  arena.frame();
  EXPECT_EQ(arena.count("dragonfireball"), 2);
}

TEST(Walker, AHurtFlashOutlastsTheFiringFlash) {
  WalkerRange arena;
  cWalker* walker = arena.walker;
  arena.frames(37);
  arena.add<cBullet>(walker->getX(), walker->getY(), 0.0f);
  arena.frame();  // frame 38: hit, white for this frame and the next four
  EXPECT_EQ(walker->getHP(), 4);
  arena.frames(2);  // frame 40: the timer passes 35 while still white
  EXPECT_EQ(walker->getDrawColor(), 15);
  arena.frames(3);
  EXPECT_EQ(walker->getDrawColor(), 9);
}

// Ground of stone under x 0-119, then one tile of the given kind at x 120.
TEST(Yeti, TurnsBeforeLiquidsButWalksOffLedges) {
  struct Case {
    unsigned char ahead;
    bool turns;
  };
  const Case cases[] = {{TILE_WATER, true}, {TILE_MAGMA, true}, {TILE_HIGGSJELLO, true}, {0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ahead));
    CreatureArena arena;
    arena.floor(5, 0, 5);
    if (c.ahead) arena.tiles(5, 5, 2, 1, c.ahead);
    auto* yeti = arena.add<cYeti>(69.0f, 72.0f, static_cast<unsigned char>(2));
    yeti->setHspeed(3);
    arena.frames(2);  // 69 -> 72, then the step to 75 would be over the tile at x 120
    if (c.turns) {
      EXPECT_EQ(yeti->getX(), 72);
      EXPECT_EQ(yeti->getHspeed(), -3);
    } else {
      EXPECT_EQ(yeti->getX(), 75);
      arena.frames(30);
      EXPECT_GT(yeti->getY(), 100);  // off the ledge and falling
    }
  }
}

// Inert copies: made in mid-air with a shot on them and the player near.
TEST(InertColour, Colour11CopiesNeitherMoveNorTakeShotsExceptTheYeti) {
  struct Case {
    int tile;
    bool inert;
  };
  const Case cases[] = {{TILE_SLIME, true},  {TILE_CRAWLER, true}, {TILE_WALKER, true},
                        {TILE_DRAGON, true}, {TILE_EYEGON, true},  {TILE_YETI, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    CreatureArena arena;
    arena.addPlayer(200, 120);
    auto* enemy = static_cast<cBasicEnemy*>(arena.level->add(spawnEntityForTile(arena.level.get(), c.tile, 168, 120, 11)));
    const int hp = enemy->getHP();
    auto* shot = arena.add<cBullet>(168.0f, 130.0f, 0.0f);
    arena.frames(3);
    const bool moved = enemy->getX() != 168 || enemy->getY() != 120;
    EXPECT_EQ(moved, !c.inert);
    EXPECT_EQ(shot->getDestroyed(), !c.inert);
    EXPECT_EQ(enemy->getHP() == hp, c.inert);
  }
}

}  // namespace
