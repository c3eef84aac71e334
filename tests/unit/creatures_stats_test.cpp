// Hit points, contact damage, type and hit box of every creature by the colour it is made in.
#include <memory>

#include "CreatureArena.h"
#include "creatures/EntityFactory.h"
#include "creatures/cBasicEnemy.h"
#include "creatures/cBee.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cEyeBossBullet.h"
#include "creatures/cKnightBossLaser.h"
#include "creatures/cMummyBossBullet.h"
#include "creatures/cSlime.h"
#include "creatures/cSteakBoss.h"

namespace {

// Tile and colour go into spawnEntityForTile(); the rest is what the creature must report, with
// width and height taken from its hit box.
struct StatsCase {
  int tile;
  int colour;
  const char* type;
  int hp;
  int damage;
  int width, height;
};

// A creature has several rows where its colour matters: a slime of colour 2 has 3 hit points, one
// of colour 6 has 1. In the rows of colour 11, except the yeti's, the type is "nothing", yet the
// numbers can stay: the knight boss has 192 hit points in colours 7 and 11.
const StatsCase kSpawnedStats[] = {
    {TILE_SLIME, 2, "slime", 3, 2, 24, 24},
    {TILE_SLIME, 6, "slime", 1, 1, 24, 24},
    {TILE_SLIME, 9, "slime", 1, 1, 24, 24},
    {TILE_SLIME, 15, "slime", 0, 0, 24, 24},  // white slimes have hit points only when thrown
    {TILE_SLIME, 4, "slime", 0, 0, 24, 24},
    {TILE_SLIME, 11, "nothing", 0, 0, 24, 24},
    {TILE_CRAWLER, 2, "crawler", 9, 3, 24, 24},
    {TILE_CRAWLER, 7, "crawler", 2, 2, 24, 24},
    {TILE_CRAWLER, 9, "crawler", 2, 1, 24, 24},
    {TILE_CRAWLER, 4, "crawler", 1, 0, 24, 24},
    {TILE_CRAWLER, 11, "nothing", 1, 0, 24, 24},
    {TILE_WALKER, 9, "walker", 5, 0, 24, 48},
    {TILE_WALKER, 3, "walker", 1, 0, 24, 48},
    {TILE_WALKER, 11, "nothing", 1, 0, 24, 48},
    {TILE_YETI, 2, "yeti", 10, 5, 48, 48},
    {TILE_YETI, 8, "yeti", 36, 5, 48, 48},
    {TILE_YETI, 11, "yeti", 5, 3, 48, 48},  // colour 11 is an ordinary yeti
    {TILE_YETI, 4, "yeti", 0, 0, 48, 48},
    {TILE_HIVE, 7, "", 0, 0, 48, 48},
    {TILE_DRAGON, 2, "dragon", 3, 0, 24, 48},
    {TILE_DRAGON, 6, "dragon", 18, 0, 24, 48},
    {TILE_DRAGON, 10, "dragon", 2, 0, 24, 48},
    {TILE_DRAGON, 4, "dragon", 0, 0, 24, 48},
    {TILE_EYEGON, 7, "eyegon", 36, 0, 24, 48},
    {TILE_EYEGON, 15, "eyegon", 18, 0, 24, 48},
    {TILE_EYEGON, 2, "eyegon", 0, 0, 24, 48},
    {TILE_SLUGBOSS, 4, "slugboss", 20, 0, 96, 88},
    {TILE_SLUGBOSS, 11, "nothing", 20, 0, 96, 88},
    {TILE_EYEBOSS, 9, "eyeboss", 180, 3, 96, 96},
    {TILE_KNIGHTBOSS, 7, "knightboss", 192, 3, 96, 96},
    {TILE_KNIGHTBOSS, 11, "nothing", 192, 3, 96, 96},
    {TILE_GHOSTBOSS, 3, "ghostboss", 540, 3, 96, 96},
    {TILE_MUMMYBOSS, 6, "mummyboss", 540, 3, 96, 96},
    {TILE_MUMMYBOSS, 3, "mummyboss", 4096, 3, 96, 96},
    {TILE_MUMMYBOSS, 11, "nothing", 4096, 3, 96, 96},
    {TILE_COW, 15, "cowboss", 1, 0, 96, 96},
    {TILE_COW, 11, "nothing", 1, 0, 96, 96},
    {TILE_KING_OF_OED, 13, "oedking", 0, 0, 132, 144},
    {TILE_MOONMAN, 3, "moonman", 1, 0, 24, 72},
};

TEST(CreatureStats, SpawnedCreaturesTakeTheirNumbersFromTheTileColour) {
  CreatureArena arena;
  for (const StatsCase& c : kSpawnedStats) {
    SCOPED_TRACE(std::to_string(c.tile) + " colour " + std::to_string(c.colour));
    // x and y differ so that a mix-up of the two would show. The creature is not added to the
    // level and is deleted at the end of each round, so one arena serves the whole table.
    std::unique_ptr<cEntity> made(spawnEntityForTile(arena.level.get(), c.tile, 48, 72, c.colour));
    // The cast gives null for a type other than cBasicEnemy or for no entity at all, and the
    // assertion below then stops the test before the pointer is used.
    auto* enemy = dynamic_cast<cBasicEnemy*>(made.get());
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->getType(), c.type);
    EXPECT_EQ(enemy->getHP(), c.hp);
    EXPECT_EQ(enemy->getDamage(), c.damage);
    EXPECT_EQ(enemy->getX(), 48);
    EXPECT_EQ(enemy->getY(), 72);
    const Hitbox box = enemy->getHitbox();
    EXPECT_EQ(box.width, c.width);
    EXPECT_EQ(box.height, c.height);
  }
}

// These are built by their constructors, without a tile or the factory. The colour is checked too,
// because the one held can differ from the one passed in.
TEST(CreatureStats, CreaturesMadeByOtherCreatures) {
  CreatureArena arena;
  scLevel* level = arena.level.get();
  // The array of these is declared after the arena, so the creatures are destroyed before the
  // level they were given.
  struct Made {
    std::unique_ptr<cBasicEnemy> enemy;
    const char* type;
    int hp, damage, colour;
  };
  // The white slime has 2 hit points here but 0 in the tile table: this call also passes a speed.
  // The bee is given colour 3 but holds 14; the fireball and the mummy's bullet take no colour and
  // hold 14 as well. In colour 11 the eye boss shot becomes "nothing" but keeps its damage of 3.
  Made made[] = {
      {std::make_unique<cSlime>(level, 0, 0, 15, 2.0f), "slime", 2, 1, 15},
      {std::make_unique<cSlime>(level, 0, 0, 5, 2.0f), "slime", 0, 0, 5},
      {std::make_unique<cBee>(level, 0, 0, 3), "bee", 1, 1, 14},
      {std::make_unique<cDragonFireball>(level, 0, 0, 10, 0, 4), "dragonfireball", 0, 1, 14},
      {std::make_unique<cEyeBossBullet>(level, 0, 0, 15), "eyebossbullet", 0, 3, 15},
      {std::make_unique<cEyeBossBullet>(level, 0, 0, 11), "nothing", 0, 3, 11},
      {std::make_unique<cKnightBossLaser>(level, 0, 0, 15, true), "knightbosslaser", 0, 0, 15},
      {std::make_unique<cMummyBossBullet>(level, 0, 0, 1, 1), "mummybossbullet", 0, 3, 14},
      {std::make_unique<cSteakBoss>(level, 0, 0, 2), "steakboss", 1, 0, 2},
  };
  for (const Made& m : made) {
    SCOPED_TRACE(m.type);
    EXPECT_EQ(m.enemy->getType(), m.type);
    EXPECT_EQ(m.enemy->getHP(), m.hp);
    EXPECT_EQ(m.enemy->getDamage(), m.damage);
    EXPECT_EQ(m.enemy->getColor(), m.colour);
  }
}

TEST(CreatureStats, MoonManColourShowsWhetherEveryItemWasHeld) {
  CreatureArena arena;
  arena.setItemCounts(1, 0);
  std::unique_ptr<cEntity> early(spawnEntityForTile(arena.level.get(), TILE_MOONMAN, 0, 0, 3));
  EXPECT_EQ(static_cast<cBasicEnemy*>(early.get())->getColor(), 12);
  arena.level->hiddenCubes = 1;
  // A new moon man is spawned once hiddenCubes has reached the count of 1 set above. Both come
  // from tile colour 3 and neither keeps it: the first has 12, this one 6.
  std::unique_ptr<cEntity> late(spawnEntityForTile(arena.level.get(), TILE_MOONMAN, 0, 0, 3));
  EXPECT_EQ(static_cast<cBasicEnemy*>(late.get())->getColor(), 6);
}

TEST(CreatureStats, TilesThatSpawnNothing) {
  CreatureArena arena;
  // int{...} gives the list a single element type, which a loop over a braced list needs. 98 is
  // the look of a shoot block after ten hits, so a block that was hit is not spawned anew from
  // that tile.
  for (int tile : {0, int{TILE_STONE}, int{TILE_DOOR}, int{TILE_WATER}, int{TILE_COLLECTION}, 98, 255})
    EXPECT_EQ(spawnEntityForTile(arena.level.get(), tile, 0, 0, 7), nullptr) << tile;
}

}  // namespace

namespace {

// Entering a room spawns every creature of the catalogue from its tile, at 24 times the tile's
// position and in the tile's colour (the moon man excepted), and leaves the tiles in place.
TEST(CreatureStats, EnteringARoomSpawnsEveryCreatureFromItsTile) {
  struct Spawn {
    unsigned char tile;
    int tx, ty;
    unsigned char colour;
    const char* type;
  };
  // The creatures are found by position below, so no two rows may share one, and none may be at
  // (0, 0), where the player is added.
  const Spawn spawns[] = {
      {TILE_SLIME, 1, 1, 6, "slime"},          {TILE_CRAWLER, 3, 1, 7, "crawler"},
      {TILE_WALKER, 5, 1, 9, "walker"},        {TILE_YETI, 7, 1, 2, "yeti"},
      {TILE_HIVE, 10, 1, 3, ""},               {TILE_DRAGON, 13, 1, 6, "dragon"},
      {TILE_EYEGON, 16, 1, 7, "eyegon"},       {TILE_SHOOTBLOCK_ZERO, 19, 1, 5, "shootblock"},
      {TILE_SLUGBOSS, 1, 4, 4, "slugboss"},    {TILE_EYEBOSS, 6, 4, 9, "eyeboss"},
      {TILE_KNIGHTBOSS, 11, 4, 7, "knightboss"}, {TILE_GHOSTBOSS, 16, 4, 3, "ghostboss"},
      {TILE_MUMMYBOSS, 21, 4, 6, "mummyboss"}, {TILE_COW, 1, 9, 15, "cowboss"},
      {TILE_MOONMAN, 6, 9, 3, "moonman"},      {TILE_KING_OF_OED, 9, 9, 13, "oedking"},
  };
  CreatureArena arena;
  for (const Spawn& s : spawns) arena.tiles(s.tx, s.ty, 1, 1, s.tile, s.colour);
  arena.addPlayer(0, 0);
  // Fill the room without running the creatures' first update, to see where they were made.
  std::vector<sf::Vector2<int>>* room = arena.level->obtainPointerToVectorOfViewsStartingAtPosition(0, 0);
  for (const sf::Vector2<int>& cell : *room) arena.level->populateChunk(cell.x, cell.y);
  // The vector belongs to the caller, who has to delete it.
  delete room;

  // The player is the one extra entity. An exact count also catches a tile that spawned twice.
  ASSERT_EQ(arena.level->getEntities()->size(), 1 + std::size(spawns));
  for (const Spawn& s : spawns) {
    SCOPED_TRACE(s.type);
    cEntity* found = nullptr;
    for (cEntity* e : *arena.level->getEntities())
      if (e->getX() == 24 * s.tx && e->getY() == 24 * s.ty) found = e;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getType(), s.type);
    // The cast is null for an entity that is no cBasicEnemy, and its colour is then not checked.
    // The moon man's colour follows the items held and not the tile.
    if (auto* enemy = dynamic_cast<cBasicEnemy*>(found); enemy && s.tile != TILE_MOONMAN) {
      EXPECT_EQ(enemy->getColor(), s.colour);
    }
    EXPECT_EQ(arena.world().get(s.tx, s.ty), s.tile);
  }
}

}  // namespace
