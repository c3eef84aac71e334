// The enemy base: the hurt flash and its shot immunity, hits by shot kind, the kill statistic,
// a boss opening the doors of its own room, and the saved records of every class.
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CreatureArena.h"
#include "creatures/EntityFactory.h"
#include "creatures/cBee.h"
#include "creatures/cBullet.h"
#include "creatures/cCrawler.h"
#include "creatures/cKnightBoss.h"
#include "creatures/cMoonMan.h"
#include "creatures/cSlugBoss.h"
#include "creatures/cSparkle.h"
#include "creatures/cSuperBullet.h"
#include "world/SerializedBuffer.h"

namespace {

// A crawler of colour 2 (9 hp) boxed in on all sides so that it never moves.
struct PinnedCrawler : CreatureArena {
  cCrawler* crawler;
  PinnedCrawler() {
    floor(5);
    tiles(1, 4, 1, 1);
    tiles(3, 4, 1, 1);
    tiles(2, 3, 1, 1);
    crawler = add<cCrawler>(48.0f, 96.0f, static_cast<unsigned char>(2));
  }
  cBullet* shootAtIt() { return add<cBullet>(48.0f, 96.0f, 0.0f); }
};

TEST(EnemyBase, HurtFlashLastsFiveFramesAndUsesUpShots) {
  PinnedCrawler arena;
  cBullet* first = arena.shootAtIt();
  arena.frame();
  EXPECT_EQ(arena.crawler->getHP(), 8);
  EXPECT_TRUE(first->getDestroyed());
  EXPECT_EQ(arena.crawler->getDrawColor(), 15);
  EXPECT_EQ(arena.crawler->getColor(), 2);  // its own colour even while white

  // Frames 1 to 4 of the flash: each shot is used up and takes nothing.
  for (int f = 1; f <= 4; ++f) {
    cBullet* wasted = arena.shootAtIt();
    arena.frame();
    EXPECT_TRUE(wasted->getDestroyed()) << f;
    EXPECT_EQ(arena.crawler->getHP(), 8) << f;
    EXPECT_EQ(arena.crawler->getDrawColor(), 15) << f;
  }
  // Frame 5: the flash is over and the next shot hurts.
  arena.shootAtIt();
  arena.frame();
  EXPECT_EQ(arena.crawler->getHP(), 7);
}

TEST(EnemyBase, OneShotPerFrameAndSuperShotsTakeThree) {
  PinnedCrawler arena;
  cBullet* a = arena.shootAtIt();
  cBullet* b = arena.shootAtIt();
  arena.frame();
  EXPECT_EQ(arena.crawler->getHP(), 8);
  EXPECT_TRUE(a->getDestroyed());
  EXPECT_FALSE(b->getDestroyed());  // handled in a later frame

  PinnedCrawler fresh;
  fresh.add<cSuperBullet>(48.0f, 96.0f, 0.0f, 0.0f);
  fresh.frame();
  EXPECT_EQ(fresh.crawler->getHP(), 6);
}

TEST(EnemyBase, KillStatisticSkipsBossesButNotInertCopies) {
  struct Case {
    int tile, colour;
    int killsCounted;
  };
  const Case cases[] = {
      {TILE_CRAWLER, 4, 1},
      {TILE_SLUGBOSS, 4, 0},
      {TILE_SLUGBOSS, 11, 1},  // type "nothing": counted
      {TILE_KNIGHTBOSS, 7, 0},
      {TILE_COW, 15, 0},
  };
  for (const Case& c : cases) {
    CreatureArena arena;
    auto* enemy = static_cast<cBasicEnemy*>(
        arena.level->add(spawnEntityForTile(arena.level.get(), c.tile, 240, 96, c.colour)));
    enemy->hurt(enemy->getHP());
    EXPECT_TRUE(enemy->getDestroyed()) << c.tile;
    EXPECT_EQ(arena.level->statisticEnemiesKilled, c.killsCounted) << c.tile << "/" << c.colour;
  }
}

// Each registry row names its class truly: what it makes from a tile and from a record writes the
// row's class id and carries the row's type, and no class or tile has two rows.
TEST(Registry, RowsDescribeTheClassesTheyMake) {
  CreatureArena arena;
  std::set<std::string> classIDs;
  std::set<int> tiles;
  for (const CreatureKind* kind = creatureKindsBegin(); kind != creatureKindsEnd(); ++kind) {
    SCOPED_TRACE(kind->classID);
    EXPECT_TRUE(classIDs.insert(kind->classID).second);
    std::unique_ptr<cEntity> fromRecord(kind->fromRecord(arena.level.get()));
    SerializedBuffer record;
    fromRecord->serialize(&record);
    EXPECT_EQ(record.readString("classID", ""), kind->classID);
    if (!kind->fromTile) continue;
    EXPECT_TRUE(tiles.insert(kind->tile).second);
    std::unique_ptr<cEntity> fromTile(kind->fromTile(arena.level.get(), 48, 48, 7));
    SerializedBuffer tileRecord;
    fromTile->serialize(&tileRecord);
    EXPECT_EQ(tileRecord.readString("classID", ""), kind->classID);
    EXPECT_EQ(fromTile->getType(), kind->type);
  }
}

TEST(EnemyBase, ACreatureWithNoHitPointsDiesFromAnyHit) {
  CreatureArena arena;
  arena.floor(5);
  auto* crawler = arena.add<cCrawler>(48.0f, 96.0f, static_cast<unsigned char>(4));
  crawler->setHP(0);
  arena.add<cBullet>(48.0f, 96.0f, 0.0f);
  arena.frame();
  EXPECT_TRUE(crawler->getDestroyed());
  EXPECT_EQ(arena.count(""), 1);  // its sparkle
}

// Where each ordinary creature leaves its sparkles, in its own colour, relative to its corner.
TEST(EnemyBase, DeathSparklesCoverTheBody) {
  struct Case {
    int tile;
    std::vector<std::pair<int, int>> at;
  };
  const Case cases[] = {
      {TILE_SLIME, {{0, 0}}},
      {TILE_CRAWLER, {{0, 0}}},
      {TILE_WALKER, {{0, 0}, {0, 24}}},
      {TILE_YETI, {{0, 0}, {24, 0}, {24, 24}, {0, 24}}},
      {TILE_DRAGON, {{0, 0}, {0, 24}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    CreatureArena arena;
    auto* enemy = static_cast<cBasicEnemy*>(arena.level->add(spawnEntityForTile(arena.level.get(), c.tile, 240, 96, 9)));
    enemy->hurt(1000);
    auto sparkles = arena.all<cSparkle>();
    ASSERT_EQ(sparkles.size(), c.at.size());
    for (size_t i = 0; i < sparkles.size(); ++i) {
      EXPECT_EQ(sparkles[i]->getX(), 240 + c.at[i].first);
      EXPECT_EQ(sparkles[i]->getY(), 96 + c.at[i].second);
      EXPECT_EQ(sparkles[i]->getColor(), 9);
    }
  }
  CreatureArena hive;
  auto* bee = hive.add<cBee>(100.0f, 100.0f);
  bee->hurt(1);
  ASSERT_EQ(hive.all<cSparkle>().size(), 1u);
  EXPECT_EQ(hive.all<cSparkle>()[0]->getX(), 94);  // over the picture, drawn up and left of the body
  EXPECT_EQ(hive.all<cSparkle>()[0]->getY(), 88);
}

// Two rooms side by side: view 1 (cells 0-1) and view 2 (cell 2), a door in each.
TEST(BossBase, BeatenBossOpensOnlyTheDoorsOfItsOwnRoom) {
  CreatureArena arena;
  arena.world().setViewID(2, 0, 2);
  arena.tiles(20, 5, 1, 1, TILE_DOOR, 9);   // cell (1, 0): same room as the boss
  arena.tiles(3, 12, 1, 1, TILE_DOOR, 9);   // cell (0, 1): same room
  arena.tiles(35, 5, 1, 1, TILE_DOOR, 9);   // cell (2, 0): the other room
  arena.tiles(5, 3, 1, 1, TILE_SLUGBOSS, 4);
  auto* boss = static_cast<cBoss*>(arena.level->add(spawnEntityForTile(arena.level.get(), TILE_SLUGBOSS, 120, 72, 4)));
  boss->setX(500);  // it may have moved: its start point decides the room
  boss->hurt(100);
  EXPECT_EQ(arena.world().get(20, 5), TILE_DOOR_OPENED);
  EXPECT_EQ(arena.world().getColor(20, 5), 9);
  EXPECT_EQ(arena.world().get(3, 12), TILE_DOOR_OPENED);
  EXPECT_EQ(arena.world().get(35, 5), TILE_DOOR);
  EXPECT_EQ(arena.world().get(5, 3), 0);  // its spawning tile is gone
  EXPECT_EQ(arena.count(""), 16);         // the 4 x 4 sparkle grid
}

// Every class survives a round trip through its record.
TEST(Records, EveryRegisteredClassRoundTrips) {
  const char* names[] = {"cBullet",     "cCrawler",     "cDragon",         "cDragonFireball", "cHive",
                         "cKnightBoss", "cKnightBossLaser", "cPlayer",     "cSlime",          "cSlugBoss",
                         "cSparkle",    "cSuperBullet", "cYeti",           "cEyeBoss",        "cEyeBossBullet",
                         "cGhostBoss",  "cShootBlock",  "cCowBoss",        "cSteakBoss",      "cWalker",
                         "cMoonMan",    "cEyegon",      "cBee",            "cMummyBoss",      "cMummyBossBullet",
                         "cOedKing"};
  CreatureArena arena;
  for (const char* name : names) {
    SCOPED_TRACE(name);
    std::unique_ptr<cEntity> original(createEntityForClassID(arena.level.get(), name));
    ASSERT_NE(original, nullptr);
    original->setPosition(123.5f, 67.25f);
    SerializedBuffer record;
    original->serialize(&record);
    EXPECT_EQ(record.readString("classID", ""), name);
    std::unique_ptr<cEntity> copy(createEntityForClassID(arena.level.get(), record.readString("classID", "")));
    copy->unserialize(&record);
    EXPECT_EQ(copy->getX(), 123.5f);
    EXPECT_EQ(copy->getY(), 67.25f);
    EXPECT_EQ(copy->getType(), original->getType());
    SerializedBuffer again;
    copy->serialize(&again);
    EXPECT_EQ(again.readInt("hp", -1), record.readInt("hp", -1));
  }
  EXPECT_EQ(createEntityForClassID(arena.level.get(), "cBasicEnemy"), nullptr);
  EXPECT_EQ(createEntityForClassID(arena.level.get(), "cslime"), nullptr);
}

TEST(Records, MissingKeysGiveTheDefaults) {
  CreatureArena arena;
  SerializedBuffer bare;
  bare.addString("classID", "cKnightBoss");
  auto* knight = static_cast<cKnightBoss*>(createEntityForClassID(arena.level.get(), "cKnightBoss"));
  std::unique_ptr<cEntity> owner(knight);
  knight->unserialize(&bare);
  EXPECT_TRUE(knight->getDestroyed());
  EXPECT_EQ(knight->getType(), "ohcrap");
  EXPECT_EQ(knight->getHP(), 0);
  EXPECT_EQ(knight->getColor(), 15);
  EXPECT_EQ(knight->getShootTimer(), 0);

  // A slug boss whose record lost its starting hit points still spits at a sane rate.
  auto* slug = static_cast<cSlugBoss*>(createEntityForClassID(arena.level.get(), "cSlugBoss"));
  std::unique_ptr<cEntity> slugOwner(slug);
  SerializedBuffer partial;
  partial.addInt("hp", 12);
  slug->unserialize(&partial);
  EXPECT_EQ(slug->spitInterval(), 60);
}

}  // namespace
