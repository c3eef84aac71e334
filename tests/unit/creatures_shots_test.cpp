// The player's shots, the end of every shot at the world's edge, the death sparkle and the shoot
// block.
#include "CreatureArena.h"
#include "creatures/cBullet.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cEyeBossBullet.h"
#include "creatures/cMummyBossBullet.h"
#include "creatures/cShootBlock.h"
#include "creatures/cSparkle.h"
#include "creatures/cSuperBullet.h"

namespace {

TEST(Shots, NormalShotCountsItsFrameByDirection) {
  CreatureArena arena;
  auto* left = arena.add<cBullet>(200.0f, 60.0f, -6.0f);
  auto* right = arena.add<cBullet>(100.0f, 60.0f, 6.0f);
  // The left shot starts at frame 0 and counts down through 8 frames, so the first step wraps to 7
  // and the ninth is 7 again.
  const int leftFrames[] = {7, 6, 5, 4, 3, 2, 1, 0, 7};
  for (int expected : leftFrames) {
    arena.frame();
    EXPECT_EQ(left->getFrame(), expected);
  }
  EXPECT_EQ(right->getFrame(), 1);  // 9 steps up from 0, wrapped
  EXPECT_EQ(left->getX(), 200 - 9 * 6);
}

// View 1 ends at x = 720; cell (2, 0) is view 2.
TEST(Shots, NormalShotStopsAtARoomBorderAndTheUpgradedOneFliesOn) {
  CreatureArena arena;
  arena.world().setViewID(2, 0, 2);
  auto* shot = arena.add<cBullet>(714.0f, 60.0f, 9.0f);
  auto* super = arena.add<cSuperBullet>(714.0f, 60.0f, 9.0f, 0.0f);
  // One step of 9 takes both shots from 714 to 723, past the border at 720.
  arena.frame();
  EXPECT_TRUE(shot->getDestroyed());
  EXPECT_FALSE(super->getDestroyed());
  arena.frames(5);
  EXPECT_FALSE(super->getDestroyed());
  EXPECT_EQ(super->getX(), 714 + 6 * 9);
}

TEST(Shots, UpgradedShotBreaksEveryStrongiumTileItTouches) {
  CreatureArena arena;
  arena.tiles(10, 2, 1, 2, TILE_STRONGIUM);  // two tiles stacked; the shot's box spans both
  // The first step of 12 brings x to 240, where column 10 begins.
  auto* super = arena.add<cSuperBullet>(228.0f, 60.0f, 12.0f, 0.0f);
  arena.frame();
  EXPECT_TRUE(super->getDestroyed());
  EXPECT_EQ(arena.world().get(10, 2), 0);
  EXPECT_EQ(arena.world().get(10, 3), 0);
  // Each break is recorded as a world change, so that a respawn brings the tiles back.
  EXPECT_EQ(arena.world().getPendingChanges().size(), 2u);

  // A second arena, because the tiles in the first are already broken.
  CreatureArena plain;
  plain.tiles(10, 2, 1, 2, TILE_STRONGIUM);
  auto* shot = plain.add<cBullet>(228.0f, 60.0f, 12.0f);
  plain.frame();
  EXPECT_TRUE(shot->getDestroyed());  // solid to a normal shot, but not broken
  EXPECT_EQ(plain.world().get(10, 2), TILE_STRONGIUM);
}

TEST(Shots, XrayBlocksStopShotsOnlyInXraySight) {
  for (bool sight : {false, true}) {
    CreatureArena arena;
    arena.tiles(10, 2, 1, 1, TILE_XRAY_BLOCK);
    arena.level->sightMode = sight;
    // From x 222 a step of 6 leads to 228, still 12 short of the block at 240, so it is the front
    // of the shot's box that meets it.
    auto* shot = arena.add<cBullet>(222.0f, 48.0f, 6.0f);
    auto* super = arena.add<cSuperBullet>(222.0f, 48.0f, 6.0f, 0.0f);
    arena.frame();
    EXPECT_EQ(shot->getDestroyed(), sight);
    EXPECT_EQ(super->getDestroyed(), sight);
  }
}

// Outside the world grid nothing is solid and no room changes, so only the grid's edge can end
// these flights.
TEST(Shots, EveryShotThatLeavesTheWorldGridIsDestroyed) {
  // The y just below the last row, at 24 pixels a row.
  const float bottom = 24.0f * LevelData::HEIGHT;
  CreatureArena arena;
  // The eye boss shot begins 4 pixels below the grid, so being outside must be enough without
  // crossing the edge. The others start inside and leave on their way, the mummy shot by falling.
  struct Case {
    const char* shot;
    cEntity* entity;
  } cases[] = {
      {"eye boss shot fired below the bottom row", arena.add<cEyeBossBullet>(300.0f, bottom + 4, 15)},
      {"fireball aimed off the left edge", arena.add<cDragonFireball>(30.0f, 60.0f, -100.0f, 60.0f, 3.0f)},
      {"mummy shot falling through the bottom", arena.add<cMummyBossBullet>(100.0f, bottom - 30, 0.0f, 0.0f)},
      {"player shot off the left edge", arena.add<cBullet>(10.0f, 60.0f, -6.0f)},
      {"upgraded shot off the left edge", arena.add<cSuperBullet>(10.0f, 60.0f, -9.0f, 0.0f)},
  };
  arena.frames(40);
  // A destroyed entity may be deleted by now, so its pointer is only handed to the arena here and
  // not followed.
  for (const Case& c : cases) EXPECT_FALSE(arena.alive(c.entity)) << c.shot;
}

TEST(Effects, SparkleShowsThreePicturesOverTwelveFrames) {
  CreatureArena arena;
  auto* sparkle = arena.add<cSparkle>(0.0f, 0.0f, static_cast<unsigned char>(4));
  // Picture 0 shows for 3 frames and pictures 1 and 2 for 4 each, 11 in all; the twelfth frame
  // ends the sparkle.
  const int pictures[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2};
  for (int expected : pictures) {
    arena.frame();
    ASSERT_FALSE(sparkle->getDestroyed());
    EXPECT_EQ(sparkle->pictureIndex(), expected);
  }
  arena.frame();
  EXPECT_TRUE(sparkle->getDestroyed());
  EXPECT_EQ(sparkle->getHitbox().width, 0);
}

TEST(Effects, ShootBlockStepsThroughItsFiveLooks) {
  CreatureArena arena;
  arena.tiles(4, 2, 1, 1, TILE_SHOOTBLOCK_ZERO, 5);
  auto* block = arena.add<cShootBlock>(96.0f, 48.0f, static_cast<unsigned char>(5));
  for (int i = 0; i < 10; ++i) {
    // With speed 0 the shot stays on the block and hits it in the next frame. Each normal shot
    // adds 1, so ten of them give a strength of 10, and each is used up by its hit.
    arena.add<cBullet>(96.0f, 48.0f, 0.0f);
    arena.frame();
  }
  EXPECT_EQ(block->getStrength(), 10);
  EXPECT_EQ(arena.world().get(4, 2), 98);
  EXPECT_EQ(arena.world().getColor(4, 2), 5);
  EXPECT_EQ(arena.count("bullet"), 0);

  for (int i = 0; i < 17; ++i) {
    arena.add<cBullet>(96.0f, 48.0f, 0.0f);
    arena.frame();
  }
  EXPECT_EQ(block->getStrength(), 27);
  EXPECT_EQ(arena.world().get(4, 2), 101);
  // The upgraded shot counts 3: 27 becomes 30, and the wrap leads to 1 and not to 0.
  arena.add<cSuperBullet>(96.0f, 48.0f, 0.0f, 0.0f);
  arena.frame();
  EXPECT_EQ(block->getStrength(), 1);  // 30 wraps past 29
  EXPECT_EQ(arena.world().get(4, 2), 97);
}

}  // namespace
