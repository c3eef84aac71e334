// What each creature draws in normal and in x-ray sight. Probe sprites stand in for the sheet:
// a probe counts as drawn when the level has positioned it.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "CreatureArena.h"
#include "app/GameOptions.h"
#include "app/PCmain.h"
#include "creatures/cBee.h"
#include "creatures/cBullet.h"
#include "creatures/cCowBoss.h"
#include "creatures/cCrawler.h"
#include "creatures/cDragon.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cEyeBoss.h"
#include "creatures/cEyeBossBullet.h"
#include "creatures/cEyegon.h"
#include "creatures/cGhostBoss.h"
#include "creatures/cHive.h"
#include "creatures/cKnightBoss.h"
#include "creatures/cKnightBossLaser.h"
#include "creatures/cMoonMan.h"
#include "creatures/cMummyBoss.h"
#include "creatures/cMummyBossBullet.h"
#include "creatures/cOedKing.h"
#include "creatures/cSlime.h"
#include "creatures/cSlugBoss.h"
#include "creatures/cSparkle.h"
#include "creatures/cSteakBoss.h"
#include "creatures/cSuperBullet.h"
#include "creatures/cWalker.h"
#include "creatures/cYeti.h"
#include "gameplay/LevelResources.h"
#include "media/Colors.h"
#include "media/Sprite.h"

namespace {

// An x no test draws at, so a different x shows that the sprite was positioned.
constexpr float kUnplaced = -9999;

// One probe sprite put into sprite slots (single pointers or whole arrays) for a test's length.
class Probe {
 public:
  using Slots = std::vector<std::pair<Sprite**, int>>;
  // Every listed slot receives the same sprite, so a probe tells that one of the watched pictures
  // was drawn, but not which. List a slot once: a second entry would save the probe's own address,
  // and the destructor would put that back last.
  explicit Probe(const Slots& slots) : sprite(&eng, nullptr, 24, 24, 0, 0, 8, 8) {
    for (auto [first, count] : slots)
      for (int i = 0; i < count; ++i) {
        saved.push_back({first + i, first[i]});
        first[i] = &sprite;
      }
    clear();
  }
  ~Probe() {
    // The slots get their old pointers back before the member sprite is destroyed, so the globals
    // do not keep the address of a dead sprite.
    for (auto [slot, old] : saved) *slot = old;
    sprite.removeFromSemiAutomaticMemory();
  }
  // Needed before a render that is judged by itself, as the position from an earlier one would
  // still count as drawn. The colour stays as it was.
  void clear() { sprite.setPosition(kUnplaced, kUnplaced); }
  bool drawn() { return sprite.getX() != kUnplaced; }
  // The position is tested first because clear() keeps the colour: a colour left by an earlier
  // render could match otherwise.
  bool drawnIn(unsigned char colour) { return drawn() && sprite.getColor() == COLORSTRUCT::colorData(colour); }

  Sprite sprite;

 private:
  std::vector<std::pair<Sprite**, Sprite*>> saved;
};

// Every sprite a creature may draw, emptied for the test's length: sprites that an earlier level
// screen freed must not be drawn, and a probe then shows exactly the pictures a test watches.
class NoSprites {
 public:
  // Runs before a test body makes its probes. A probe then saves null from these slots and puts
  // null back, and the destructor here restores the real pointers last.
  NoSprites() {
    const Probe::Slots all = {
        {sprBullet, 4},           {sprSuperBullet, 3},       {sprSparkle, 3},          {sprSlimeLeft, 2},
        {sprSlimeRight, 2},       {sprCrawlerLeft, 2},       {sprCrawlerRight, 2},     {sprWalkerTopLeft, 2},
        {sprWalkerTopRight, 2},   {sprWalkerBottomLeft, 2},  {sprWalkerBottomRight, 2}, {sprYetiLeft, 2},
        {sprYetiRight, 2},        {sprDragonLeft, 16},       {sprDragonRight, 16},     {sprEyegonLeft, 16},
        {sprEyegonRight, 16},     {sprDragonFireball, 4},    {&sprSlugBoss, 1},        {sprKnightBossLeft, 5},
        {sprKnightBossRight, 5},  {&sprKnightBossLaser, 1},  {sprEyeBoss, 6},          {&sprEyeBossBullet, 1},
        {&sprHive, 1},            {&sprGhostBoss, 1},        {&sprGhostBossEye, 1},    {&sprCowBoss, 1},
        {&sprSteak, 1},           {sprBee, 4},               {&sprOedKing, 1},         {sprMummyBossLeft, 2},
        {sprMummyBossRight, 2},   {&sprMoonMan, 1},
    };
    for (auto [first, count] : all)
      for (int i = 0; i < count; ++i) {
        saved.push_back({first + i, first[i]});
        first[i] = nullptr;
      }
  }
  ~NoSprites() {
    for (auto [slot, old] : saved) *slot = old;
  }

 private:
  std::vector<std::pair<Sprite**, Sprite*>> saved;
};

class Sight : public ::testing::Test {
 protected:
  void SetUp() override { GAMEOPTIONSSTRUCT::graphicsMode = 0; }
  NoSprites noSprites;
};

struct SightCase {
  const char* name;
  std::function<cEntity*(scLevel*)> make;
  Probe::Slots slots;
  bool drawnInXray;
};

// Serves creatures whose constructor takes level, x, y and colour. The colour is captured by
// value, as the lambda runs after at100 has returned. The caller owns the new entity.
template <typename T>
std::function<cEntity*(scLevel*)> at100(unsigned char colour) {
  return [colour](scLevel* l) -> cEntity* { return new T(l, 100.0f, 100.0f, colour); };
}

TEST_F(Sight, WhatIsDrawnInNormalAndInXraySight) {
  // The knight and mummy rows watch just the right-facing pictures: the player at x 300 stands to
  // the right of creatures at x 100.
  const SightCase cases[] = {
      {"slime", at100<cSlime>(6), {{sprSlimeLeft, 2}, {sprSlimeRight, 2}}, false},
      {"crawler", at100<cCrawler>(7), {{sprCrawlerLeft, 2}, {sprCrawlerRight, 2}}, false},
      {"walker", at100<cWalker>(9), {{sprWalkerTopLeft, 2}, {sprWalkerTopRight, 2}}, false},
      {"yeti", at100<cYeti>(2), {{sprYetiLeft, 2}, {sprYetiRight, 2}}, false},
      {"bee", at100<cBee>(14), {{sprBee, 4}}, false},
      {"eye boss", at100<cEyeBoss>(9), {{sprEyeBoss, 6}}, false},
      {"eye bolt", at100<cEyeBossBullet>(15), {{&sprEyeBossBullet, 1}}, false},
      {"knight", at100<cKnightBoss>(7), {{sprKnightBossRight, 5}}, false},
      {"mummy", at100<cMummyBoss>(6), {{sprMummyBossRight, 2}}, false},
      {"ghost body", at100<cGhostBoss>(3), {{&sprGhostBoss, 1}}, true},
      {"hive", at100<cHive>(3), {{&sprHive, 1}}, true},
      {"slug boss", at100<cSlugBoss>(4), {{&sprSlugBoss, 1}}, true},
      {"cow", at100<cCowBoss>(15), {{&sprCowBoss, 1}}, true},
      {"steak", at100<cSteakBoss>(2), {{&sprSteak, 1}}, true},
      {"king", at100<cOedKing>(13), {{&sprOedKing, 1}}, true},
      {"moon man", at100<cMoonMan>(3), {{&sprMoonMan, 1}}, true},
      {"sparkle", at100<cSparkle>(4), {{sprSparkle, 3}}, true},
      {"fireball", [](scLevel* l) -> cEntity* { return new cDragonFireball(l, 0, 0, 9, 9, 4); }, {{sprDragonFireball, 4}}, true},
      {"mummy bullet", [](scLevel* l) -> cEntity* { return new cMummyBossBullet(l, 0, 0, 1, 0); }, {{sprSuperBullet, 3}}, true},
      {"shot", [](scLevel* l) -> cEntity* { return new cBullet(l, 0, 0, 6); }, {{sprBullet, 4}}, true},
      {"super shot", [](scLevel* l) -> cEntity* { return new cSuperBullet(l, 0, 0, 6, 0); }, {{sprSuperBullet, 3}}, true},
  };
  for (const SightCase& c : cases) {
    SCOPED_TRACE(c.name);
    CreatureArena arena;
    arena.addPlayer(300, 300);
    // The entity is not added to the level and no frame runs, so render() shows the state the
    // constructor left. Declared after the arena, it is deleted while its level still exists.
    std::unique_ptr<cEntity> entity(c.make(arena.level.get()));
    Probe probe(c.slots);
    arena.level->sightMode = false;
    entity->render();
    // The ghost's body is the one row expected to stay undrawn in normal sight; it is recognised
    // by its first slot.
    const bool bodyless = c.slots[0].first == &sprGhostBoss;
    EXPECT_EQ(probe.drawn(), !bodyless);
    probe.clear();
    arena.level->sightMode = true;
    entity->render();
    EXPECT_EQ(probe.drawn(), c.drawnInXray);
    if (c.drawnInXray) {
      EXPECT_TRUE(probe.drawnIn(15));  // the sight turns every creature white
    }
  }
}

TEST_F(Sight, GhostEyeIsAlwaysDrawnAndLooksTowardsThePlayer) {
  CreatureArena arena;
  arena.addPlayer(10, 100);
  cGhostBoss ghost(arena.level.get(), 100, 100, 3);
  Probe eye({{&sprGhostBossEye, 1}});
  for (bool sight : {false, true}) {
    eye.clear();
    arena.level->sightMode = sight;
    ghost.render();
    EXPECT_TRUE(eye.drawn());
  }
  EXPECT_TRUE(eye.sprite.getHFlip());  // the player is to the left
  // Back to normal sight for the colour check, since x-ray sight paints creatures white. The eye
  // is then colour 2, although the ghost was made in colour 3.
  arena.level->sightMode = false;
  ghost.render();
  EXPECT_TRUE(eye.drawnIn(2));
}

TEST_F(Sight, HiddenDragonIsNotDrawnAndARisingOneShowsItsRisenPart) {
  CreatureArena arena;
  arena.addPlayer(140, 100);
  // Not added to the level, so it stays where the test puts it: setY() alone brings it from 200 up
  // to 164, without a frame to run its own movement.
  cDragon dragon(arena.level.get(), 100, 200, 6);
  Probe pictures({{sprDragonLeft, 16}, {sprDragonRight, 16}});
  Sprite* twelfth = sprDragonRight[11];
  dragon.render();
  EXPECT_FALSE(pictures.drawn());
  dragon.setY(200 - 36);  // 36 pixels out: picture 12 of 16, facing the player on the right
  dragon.render();
  EXPECT_TRUE(pictures.drawnIn(6));
  EXPECT_EQ(twelfth, &pictures.sprite);
}

TEST_F(Sight, SlugShowsTheComingSlimeInItsMouthForTenFrames) {
  CreatureArena arena;
  // Added to the level, unlike the dragon above, because its timer advances with the frames. The
  // picture is missing after 50 frames and there after the 51st.
  auto* slug = arena.add<cSlugBoss>(100.0f, 100.0f, static_cast<unsigned char>(4));
  Probe mouth({{sprSlimeRight, 1}});
  arena.frames(50);  // barf timer 10
  slug->render();
  EXPECT_FALSE(mouth.drawn());
  arena.frame();
  slug->render();
  EXPECT_TRUE(mouth.drawnIn(5));
  EXPECT_EQ(mouth.sprite.getX(), 157);
}

TEST_F(Sight, LaserIsStretchedOverItsDeadlyBox) {
  CreatureArena arena;
  // A wall in column 20, from x 480 and over rows 0 to 9, stands to the right of the laser, whose
  // y of 100 lies in row 4.
  arena.tiles(20, 0, 1, 10);
  auto* laser = arena.add<cKnightBossLaser>(100.0f, 100.0f, static_cast<unsigned char>(15), true);
  arena.frames(2);
  Probe beam({{&sprKnightBossLaser, 1}});
  laser->render();
  EXPECT_TRUE(beam.drawn());
  // The sprite's own width times its scale is the width drawn, so the check does not depend on the
  // size of the probe. It must be three times the laser's length.
  EXPECT_FLOAT_EQ(beam.sprite.getWidth() * beam.sprite.getScaleX(), 3.0f * laser->getLength());
}

}  // namespace
