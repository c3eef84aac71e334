// The slug, eye, knight, ghost and mummy bosses and their projectiles: timings, movement, what
// shots do to them.
#include <cmath>
#include <memory>

#include "CreatureArena.h"
#include "creatures/cBullet.h"
#include "creatures/cEyeBoss.h"
#include "creatures/cEyeBossBullet.h"
#include "creatures/cGhostBoss.h"
#include "creatures/cKnightBoss.h"
#include "creatures/cKnightBossLaser.h"
#include "creatures/cMummyBoss.h"
#include "creatures/cMummyBossBullet.h"
#include "creatures/cSlime.h"
#include "creatures/cSlugBoss.h"
#include "world/SerializedBuffer.h"

namespace {

// Frame numbers (from 1) in which the slug boss spits, over `frames` frames.
std::vector<int> spitFrames(int damageTaken, int frames) {
  CreatureArena arena;
  arena.floor(15);
  auto* slug = arena.add<cSlugBoss>(48.0f, 264.0f, static_cast<unsigned char>(4));
  slug->hurt(damageTaken);
  std::vector<int> spits;
  int slimes = 0;
  for (int f = 1; f <= frames; ++f) {
    arena.frame();
    const int now = arena.count("slime");
    if (now > slimes) spits.push_back(f);
    slimes = now;
  }
  return spits;
}

TEST(SlugBoss, SpitsFasterAsItWeakens) {
  EXPECT_EQ(spitFrames(0, 130), (std::vector<int>{61, 122}));     // 20 hp: every 61 frames
  EXPECT_EQ(spitFrames(10, 130), (std::vector<int>{61, 94, 127}));  // 10 hp: every 33
  EXPECT_EQ(spitFrames(15, 100), (std::vector<int>{61, 80, 99}));    // 5 hp: still by health, every 19
  EXPECT_EQ(spitFrames(16, 72), (std::vector<int>{61, 65, 69}));     // 4 hp: every 4
}

TEST(SlugBoss, SpitsRightMovingSlimesFromItsMouth) {
  CreatureArena arena;
  arena.floor(15);
  auto* slug = arena.add<cSlugBoss>(48.0f, 264.0f, static_cast<unsigned char>(4));
  arena.frames(60);
  EXPECT_EQ(slug->getBarfTimer(), 0);
  arena.frame();
  auto slimes = arena.all<cSlime>();
  ASSERT_EQ(slimes.size(), 1u);
  EXPECT_EQ(slimes[0]->getColor(), 5);
  EXPECT_EQ(slimes[0]->getX(), 48 + 57 + 2);  // made at the mouth, then one step of its own
  EXPECT_EQ(slimes[0]->getHspeed(), 2);
}

using Phase = cEyeBoss::Phase;

// Eye boss made at (240, 0) inside a ceiling four tiles thick.
struct EyeArena : CreatureArena {
  cEyeBoss* eye;
  EyeArena() {
    tiles(0, 0, 30, 4);
    tiles(0, 4, 1, 12);  // a wall on the left stops the bolts
    eye = add<cEyeBoss>(240.0f, 0.0f, static_cast<unsigned char>(9));
  }
  // Runs until the mode changes and returns the frame count it took.
  int framesUntilModeLeaves(Phase mode) {
    int n = 0;
    while (eye->getMovementMode() == mode && n < 1000) {
      frame();
      ++n;
    }
    return n;
  }
};

TEST(EyeBoss, ComesOutSlidesOpensAndRises) {
  EyeArena arena;
  EXPECT_EQ(arena.framesUntilModeLeaves(Phase::ComingOut), 48);  // 2 pixels a frame out of 96 of ceiling
  EXPECT_EQ(arena.eye->getY(), 96);
  EXPECT_EQ(arena.framesUntilModeLeaves(Phase::SlidingLeft), 49);  // 96 pixels left, then the switch
  EXPECT_EQ(arena.eye->getX(), 144);
  EXPECT_EQ(arena.framesUntilModeLeaves(Phase::Opening), 17);  // the eye opens over 16 frames
  EXPECT_EQ(arena.framesUntilModeLeaves(Phase::SlidingRight), 73);  // 144 pixels right, then the switch
  EXPECT_EQ(arena.eye->getX(), 288);
  EXPECT_EQ(arena.eye->getShootTimer(), 44);

  // Rising: 8 pixels a frame, wrapping through a band of 576 pixels below its start.
  arena.frames(12);
  EXPECT_EQ(arena.eye->getY(), 0);
  arena.frame();
  EXPECT_EQ(arena.eye->getY(), 568);

  // Saved records keep the phase as its number.
  SerializedBuffer record;
  arena.eye->serialize(&record);
  EXPECT_EQ(record.readInt("movementMode", -1), 4);
  std::unique_ptr<cEyeBoss> loaded(new cEyeBoss(arena.level.get(), 0, 0, 15));
  loaded->unserialize(&record);
  EXPECT_EQ(loaded->getMovementMode(), Phase::Rising);
}

TEST(EyeBoss, FirstBoltComes45FramesAfterTheRightEndThenEvery5) {
  EyeArena arena;
  for (Phase p : {Phase::ComingOut, Phase::SlidingLeft, Phase::Opening, Phase::SlidingRight})
    arena.framesUntilModeLeaves(p);
  arena.frames(44);
  EXPECT_EQ(arena.count("eyebossbullet"), 0);
  arena.frame();
  ASSERT_EQ(arena.count("eyebossbullet"), 1);
  arena.frames(4);
  EXPECT_EQ(arena.count("eyebossbullet"), 1);
  arena.frame();
  EXPECT_EQ(arena.count("eyebossbullet"), 2);
}

TEST(EyeBoss, BoltsPassThroughShotsButTheBodyTakesThem) {
  CreatureArena arena;
  auto* bolt = arena.add<cEyeBossBullet>(400.0f, 100.0f, static_cast<unsigned char>(15));
  auto* shotAtBolt = arena.add<cBullet>(400.0f - 16, 100.0f, 0.0f);
  auto* eye = arena.add<cEyeBoss>(100.0f, 200.0f, static_cast<unsigned char>(9));
  arena.add<cBullet>(130.0f, 230.0f, 0.0f);
  arena.frame();
  EXPECT_FALSE(shotAtBolt->getDestroyed());
  EXPECT_EQ(bolt->getX(), 384);
  EXPECT_EQ(eye->getHP(), 179);
}

// Knight at (240, 96) on a floor, walls far off at both ends of the room.
struct KnightHall : CreatureArena {
  cKnightBoss* knight;
  KnightHall() {
    floor(8);
    tiles(0, 0, 1, 8);
    tiles(29, 0, 1, 8);
    knight = add<cKnightBoss>(240.0f, 96.0f, static_cast<unsigned char>(7));
  }
};

TEST(KnightBoss, Walks195FramesThenStands46WithTheLaserThen194) {
  KnightHall hall;
  hall.frames(195);
  EXPECT_EQ(hall.count("knightbosslaser"), 0);
  const float stoodAt = hall.knight->getX();
  hall.frame();
  EXPECT_EQ(hall.count("knightbosslaser"), 1);
  hall.frames(44);
  EXPECT_EQ(hall.count("knightbosslaser"), 1);
  EXPECT_EQ(hall.knight->getX(), stoodAt);  // standing still while firing
  hall.frame();                            // frame 241: the laser goes, walking resumes
  EXPECT_EQ(hall.count("knightbosslaser"), 0);
  EXPECT_EQ(hall.knight->getShootTimer(), 239);
  hall.frames(194);
  EXPECT_EQ(hall.count("knightbosslaser"), 0);
  hall.frame();
  EXPECT_EQ(hall.count("knightbosslaser"), 1);
}

TEST(KnightBoss, TurningAtAWallOnTheLastWalkingFrameFiresTheOtherWay) {
  CreatureArena arena;
  arena.floor(8);
  arena.tiles(14, 0, 1, 8);  // wall at x 336, right against the knight's box
  auto* knight = arena.add<cKnightBoss>(240.0f, 96.0f, static_cast<unsigned char>(7));
  SerializedBuffer record;
  knight->serialize(&record);
  record.addInt("shootTimer", 46);  // one walking frame left
  knight->unserialize(&record);
  arena.frames(2);
  auto lasers = arena.all<cKnightBossLaser>();
  ASSERT_EQ(lasers.size(), 1u);
  EXPECT_FALSE(lasers[0]->isFacingRight());
  EXPECT_EQ(lasers[0]->getX(), 240 + 15);
  EXPECT_EQ(lasers[0]->getY(), 96 + 63);
}

TEST(KnightBoss, KillingItRemovesItsLaser) {
  KnightHall hall;
  hall.frames(200);
  ASSERT_EQ(hall.count("knightbosslaser"), 1);
  hall.knight->hurt(192);
  hall.frame();
  EXPECT_EQ(hall.count("knightbosslaser"), 0);
  EXPECT_EQ(hall.count("knightboss"), 0);
}

TEST(KnightBossLaser, GrowsToTheWallAndCoversItsBeam) {
  CreatureArena arena;
  arena.tiles(20, 0, 1, 10);  // wall at x 480
  auto* right = arena.add<cKnightBossLaser>(100.0f, 100.0f, static_cast<unsigned char>(15), true);
  arena.frame();
  EXPECT_EQ(right->getLength(), 81);  // 240 pixels a frame until it first meets the wall
  arena.frame();
  EXPECT_EQ(right->getLength(), 127);  // 100 + 3 * 127 - 1 = 480: just touching
  arena.frame();
  EXPECT_EQ(right->getLength(), 127);

  CreatureArena other;
  other.tiles(19, 0, 1, 10);  // wall x 456 to 479
  auto* left = other.add<cKnightBossLaser>(599.0f, 100.0f, static_cast<unsigned char>(15), false);
  other.frame();
  EXPECT_EQ(left->getLength(), 40);
  const Hitbox box = left->getHitbox();
  EXPECT_EQ(box.x + box.xoffset, 599 - 120);  // covers x - 120 to x - 1
  EXPECT_EQ(box.width, 120);
}

TEST(KnightBossLaser, ShotsPassThrough) {
  CreatureArena arena;
  arena.tiles(20, 0, 1, 10);
  arena.add<cKnightBossLaser>(100.0f, 100.0f, static_cast<unsigned char>(15), true);
  auto* shot = arena.add<cBullet>(200.0f, 92.0f, 0.0f);
  arena.frames(3);
  EXPECT_FALSE(shot->getDestroyed());
}

// Ghost at (200, 100) held still, the player level with its centre, 97 pixels to the right.
struct GhostHall : CreatureArena {
  cGhostBoss* ghost;
  GhostHall() {
    level->playerHP = level->playerMaxHP = 100;
    addPlayer(200 + 36 + 97, 100 + 36);
    ghost = add<cGhostBoss>(200.0f, 100.0f, static_cast<unsigned char>(3));
    ghost->setHspeed(0);
  }
  float eyeDistance() { return std::sqrt(ghost->getEyeX() * ghost->getEyeX() + ghost->getEyeY() * ghost->getEyeY()); }
};

TEST(GhostBoss, TracksFor110FramesThenLungesAndRetreats) {
  GhostHall hall;
  hall.frames(110);
  EXPECT_EQ(hall.ghost->getAttackTimer(), 10);
  EXPECT_FLOAT_EQ(hall.eyeDistance(), 12);
  EXPECT_NEAR(hall.ghost->getTargetDist(), std::sqrt(97.0f * 97 + 144), 1e-3);
  const unsigned hpBefore = hall.level->playerHP;

  for (float reach : {28.0f, 44.0f, 60.0f, 76.0f, 92.0f, 108.0f}) {
    hall.frame();
    EXPECT_NEAR(hall.eyeDistance(), reach, 1e-3);
    EXPECT_EQ(hall.ghost->getAttackTimer(), 10);
  }
  EXPECT_LT(hall.level->playerHP, hpBefore);  // the lunge reached the player

  hall.frame();  // 8 pixels past the aimed distance: the retreat starts
  EXPECT_EQ(hall.ghost->getAttackTimer(), 5);
  for (float reach : {108.0f, 92.0f, 76.0f, 60.0f, 44.0f, 28.0f}) {
    hall.frame();
    EXPECT_NEAR(hall.eyeDistance(), reach, 1e-3);
    EXPECT_EQ(hall.ghost->getAttackTimer(), 5);
  }
  hall.frame();  // back at its rest reach: tracking again for 10 to 29 frames
  EXPECT_NEAR(hall.eyeDistance(), 12, 1e-3);
  EXPECT_GE(hall.ghost->getAttackTimer(), 20);
  EXPECT_LE(hall.ghost->getAttackTimer(), 39);
}

TEST(GhostBoss, AHugePhaseFromADamagedRecordNeverOverflowsTheNextPhase) {
  GhostHall hall;
  SerializedBuffer record;
  hall.ghost->serialize(&record);
  record.addInt("attackTimerMax", 2147483647);
  record.addInt("attackTimer", 0);  // retreating at its rest reach: a new phase starts now
  hall.ghost->unserialize(&record);
  hall.frame();
  EXPECT_GT(hall.ghost->getAttackTimer(), 0);
  EXPECT_LE(hall.ghost->getAttackTimer(), 2 << 20);
}

TEST(GhostBoss, BodyTakesShotsOnlyInXraySight) {
  for (bool sight : {false, true}) {
    GhostHall hall;
    hall.level->sightMode = sight;
    auto* shot = hall.add<cBullet>(260.0f, 180.0f, 0.0f);
    hall.frame();
    EXPECT_EQ(shot->getDestroyed(), sight);
    EXPECT_EQ(hall.ghost->getHP(), sight ? 539 : 540);
  }
}

TEST(GhostBoss, DropsASlimeEvery30FramesAndDriftsBetweenWalls) {
  CreatureArena arena;
  arena.tiles(0, 0, 1, 16);
  arena.tiles(29, 0, 1, 16);
  auto* ghost = arena.add<cGhostBoss>(600.0f, 100.0f, static_cast<unsigned char>(3));
  arena.frames(29);
  EXPECT_EQ(arena.count("slime"), 0);
  arena.frame();
  ASSERT_EQ(arena.count("slime"), 1);
  EXPECT_EQ(arena.all<cSlime>()[0]->getColor(), 2);
  // 4 pixels a frame while tracking: from 600 its box meets the wall at x 696 after 1 frame.
  EXPECT_EQ(ghost->getHspeed(), -4);
  // The later drops come from the interval, not from the first timer.
  std::vector<int> drops;
  int slimes = arena.count("slime");
  for (int f = 31; f <= 95; ++f) {
    arena.frame();
    if (arena.count("slime") > slimes) drops.push_back(f);
    slimes = arena.count("slime");
  }
  EXPECT_EQ(drops, (std::vector<int>{60, 90}));
}

struct VolleyCase {
  unsigned char colour;
  int damage;  // taken before the count starts
  int interval;
  int perVolley;
};

TEST(MummyBoss, VolleysByColourAndHealth) {
  const VolleyCase cases[] = {
      {6, 0, 15, 1}, {6, 405, 15, 1}, {6, 406, 7, 1},  // 135 hp: every 15; 134: every 7
      {3, 0, 2, 3},  {3, 3073, 1, 3},                  // other colours: 4096 hp, 3 bullets
  };
  for (const VolleyCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.colour) + "/" + std::to_string(c.damage));
    CreatureArena arena;
    auto* mummy = arena.add<cMummyBoss>(300.0f, 100.0f, c.colour);
    mummy->hurt(c.damage);
    arena.frames(15);
    EXPECT_EQ(arena.count("mummybossbullet"), 0);
    arena.frame();  // frame 16: the first volley
    EXPECT_EQ(arena.count("mummybossbullet"), c.perVolley);
    arena.frames(c.interval - 1);
    EXPECT_EQ(arena.count("mummybossbullet"), c.perVolley);
    arena.frame();
    EXPECT_EQ(arena.count("mummybossbullet"), 2 * c.perVolley);
  }
}

TEST(MummyBossBullet, BouncesTwiceAndBurstsOnTheThirdContact) {
  CreatureArena arena;
  arena.floor(10);
  auto* bullet = arena.add<cMummyBossBullet>(100.0f, 200.0f, 0.0f, 0.0f);
  auto* shot = arena.add<cBullet>(100.0f, 200.0f, 0.0f);
  int contacts = 0;
  int lastBounce = 0;
  for (int f = 0; f < 300 && !bullet->getDestroyed(); ++f) {
    arena.frame();
    if (bullet->getBounces() != lastBounce) ++contacts;
    lastBounce = bullet->getBounces();
  }
  EXPECT_TRUE(bullet->getDestroyed());
  EXPECT_EQ(contacts, 2);
  EXPECT_EQ(bullet->getBounces(), 2);
  EXPECT_FALSE(shot->getDestroyed());  // shots never touch it
  ASSERT_EQ(arena.count(""), 1);       // the burst's sparkle
}

}  // namespace
