// The cow and its steak, the moon man and the Oed king.
#include "CreatureArena.h"
#include "creatures/EntityFactory.h"
#include "creatures/cBullet.h"
#include "creatures/cCowBoss.h"
#include "creatures/cMoonMan.h"
#include "creatures/cOedKing.h"
#include "creatures/cSteakBoss.h"

namespace {

// A cow room (view 1) with a door, and a second room (view 2) with a door of its own.
struct CowRoom : CreatureArena {
  cCowBoss* cow = nullptr;
  explicit CowRoom(bool withCow = true) {
    world().setViewID(2, 0, 2);
    floor(8, 0, 45);
    tiles(29, 4, 1, 4, TILE_DOOR, 9);
    tiles(40, 4, 1, 4, TILE_DOOR, 9);
    if (!withCow) return;
    tiles(5, 4, 1, 1, TILE_COW, 15);
    cow = static_cast<cCowBoss*>(level->add(spawnEntityForTile(level.get(), TILE_COW, 120, 96, 15)));
  }
};

TEST(Cow, OneShotLeavesASteakAndTheDoorsStayShut) {
  CowRoom room;
  room.add<cBullet>(130.0f, 120.0f, 0.0f);
  room.frame();
  EXPECT_TRUE(room.cow->getDestroyed());
  EXPECT_EQ(room.world().get(5, 4), 0);  // its spawning tile is cleared
  auto steaks = room.all<cSteakBoss>();
  ASSERT_EQ(steaks.size(), 1u);
  EXPECT_EQ(steaks[0]->getX(), 144);
  EXPECT_EQ(steaks[0]->getY(), 120);
  EXPECT_EQ(steaks[0]->getColor(), 2);
  EXPECT_EQ(room.count(""), 16);
  EXPECT_EQ(room.world().get(29, 4), TILE_DOOR);
  EXPECT_EQ(room.level->statisticEnemiesKilled, 0);
}

TEST(Steak, EatingItOpensOnlyTheDoorsOfTheCowsRoom) {
  CowRoom room(false);
  auto* steak = room.add<cSteakBoss>(144.0f, 120.0f, static_cast<unsigned char>(2));
  auto* shot = room.add<cBullet>(150.0f, 130.0f, 0.0f);
  room.frames(3);
  EXPECT_FALSE(steak->getDestroyed());  // shots pass through it
  EXPECT_FALSE(shot->getDestroyed());

  room.addPlayer(170, 140);
  room.frame();
  EXPECT_TRUE(steak->getDestroyed());
  EXPECT_EQ(room.count(""), 4);  // a 2 x 2 sparkle
  for (int ty = 4; ty < 8; ++ty) {
    EXPECT_EQ(room.world().get(29, ty), TILE_DOOR_OPENED);
    EXPECT_EQ(room.world().getColor(29, ty), 9);
    EXPECT_EQ(room.world().get(40, ty), TILE_DOOR);
  }
  EXPECT_EQ(room.level->statisticEnemiesKilled, 0);
}

TEST(MoonMan, CanBeShotOnlyOnceEveryItemIsHeld) {
  CreatureArena arena;
  arena.setItemCounts(2, 0);
  arena.tiles(10, 2, 1, 1, TILE_MOONMAN, 6);
  auto* moon = static_cast<cMoonMan*>(arena.level->add(spawnEntityForTile(arena.level.get(), TILE_MOONMAN, 240, 48, 6)));
  EXPECT_EQ(moon->getColor(), 12);
  auto* early = arena.add<cBullet>(240.0f, 60.0f, 0.0f);
  arena.frame();
  EXPECT_FALSE(early->getDestroyed());  // it flies through

  arena.level->hiddenCubes = 2;  // the last item is collected
  arena.frame();
  EXPECT_TRUE(early->getDestroyed());
  EXPECT_TRUE(moon->getDestroyed());
  EXPECT_EQ(moon->getDrawColor(), 15);  // it kept colour 12 until the hit made it flash
  EXPECT_EQ(arena.world().get(10, 2), 0);
  EXPECT_EQ(arena.world().get(10, 4), TILE_PORTAL);  // two tiles below where it stood
  EXPECT_EQ(arena.world().getColor(10, 4), 15);
  EXPECT_EQ(arena.count(""), 3);
  EXPECT_EQ(arena.level->statisticEnemiesKilled, 1);
}

// A king at (240, 24) on the floor; the player walks into it from the left.
struct ThroneRoom : CreatureArena {
  cOedKing* king;
  cPlayer* hero;
  ThroneRoom() {
    setItemCounts(0, 1);
    world().setPlayerStart(1, 6);
    floor(7);
    king = add<cOedKing>(240.0f, 24.0f, static_cast<unsigned char>(13));
    hero = addPlayer(216, 144);
    playerActs = true;
  }
};

TEST(OedKing, BlocksTheWayUntilEveryRedItemIsHeld) {
  ThroneRoom room;
  EXPECT_FALSE(room.hero->placeFree(220, 144));
  auto* shot = room.add<cBullet>(250.0f, 100.0f, 0.0f);
  room.frames(3);
  EXPECT_FALSE(shot->getDestroyed());  // it is never hurt
  EXPECT_EQ(room.level->getSpecialAction(), "");

  room.level->hiddenCubesRed = 1;
  EXPECT_TRUE(room.hero->placeFree(220, 144));
}

TEST(OedKing, TouchingItWithEveryRedItemEndsTheGame) {
  ThroneRoom room;
  room.level->hiddenCubesRed = 1;
  room.hero->setX(230);
  room.frame();
  EXPECT_EQ(room.level->getSpecialAction(), "ENDOFGAMEWHERETHEPLAYERGETSEATEN");
  EXPECT_EQ(room.hero->getX(), 24);
  EXPECT_EQ(room.hero->getY(), 144);
}

}  // namespace
