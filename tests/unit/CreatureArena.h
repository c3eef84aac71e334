#pragma once
// A small headless arena for creature tests: a level screen without a game or a window, one room
// (view 1) over the top-left 2 x 2 view cells, helpers to lay tiles and to run the update pass the
// way the level runs it. Destroyed entities leave the list as in the level but are kept alive
// until the arena ends, so that a test can still look at what it holds.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/cEntity.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/TileManager.h"

class CreatureArena {
 public:
  static constexpr unsigned char kRoom = 1;

  CreatureArena() : level(new scLevel()) {
    std::srand(1);
    for (int cx = 0; cx < 2; ++cx)
      for (int cy = 0; cy < 2; ++cy) world().setViewID(cx, cy, kRoom);
    world().setBackupMode(true);
  }
  ~CreatureArena() {
    for (cEntity* e : graveyard) delete e;
  }

  LevelData& world() { return *level->getLevelData(); }

  // Fills the tile rectangle with a tile (stone by default, which is solid).
  void tiles(int tx, int ty, int w, int h, unsigned char tile = TILE_STONE, unsigned char colour = 7) {
    for (int i = tx; i < tx + w; ++i)
      for (int j = ty; j < ty + h; ++j) {
        world().set(i, j, tile);
        world().setColor(i, j, colour);
      }
  }
  void floor(int ty, int tx = 0, int w = 30) { tiles(tx, ty, w, 1); }

  // Gives the world `green` and `red` collection items out of the way (the level counts them
  // when a world file is loaded, so the world goes through a file once).
  void setItemCounts(int green, int red) {
    for (int i = 0; i < green; ++i) tiles(1000 + i, 500, 1, 1, TILE_COLLECTION);
    for (int i = 0; i < red; ++i) tiles(1000 + i, 501, 1, 1, TILE_COLLECTION_RED);
    std::filesystem::create_directories(QV_TEST_TMP);
    // One file per test: ctest runs tests in parallel processes.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(QV_TEST_TMP) + "/arena-" + test->test_suite_name() + "." + test->name() + ".dat";
    ASSERT_TRUE(world().saveToFile(path));
    ASSERT_TRUE(world().loadFromFile(path));
    world().setBackupMode(true);
  }

  template <typename T, typename... Args>
  T* add(Args... args) {
    T* entity = new T(level.get(), args...);
    level->add(entity);
    return entity;
  }

  // A player that stands where it is put: the update pass leaves it alone.
  cPlayer* addPlayer(float x, float y) {
    cPlayer* hero = add<cPlayer>(x, y);
    level->player = hero;
    return hero;
  }

  // One update pass: every entity but a passive player in list order, entities added during the
  // pass included, each destroyed one taken out right after its own update.
  void frame() {
    std::vector<cEntity*>& list = *level->getEntities();
    for (size_t i = 0; i < list.size(); ++i) {
      cEntity* e = list[i];
      if (e != level->player || playerActs) e->update();
      if (level->player && level->player->getDestroyed()) level->player = nullptr;
      if (e->getDestroyed()) {
        graveyard.push_back(e);
        list.erase(list.begin() + static_cast<long>(i));
        --i;
      }
    }
  }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }

  int count(const std::string& type) {
    int n = 0;
    for (cEntity* e : *level->getEntities())
      if (e->getType() == type) ++n;
    return n;
  }
  template <typename T>
  std::vector<T*> all() {
    std::vector<T*> found;
    for (cEntity* e : *level->getEntities())
      if (T* t = dynamic_cast<T*>(e)) found.push_back(t);
    return found;
  }
  bool alive(cEntity* e) {
    for (cEntity* live : *level->getEntities())
      if (live == e) return true;
    return false;
  }

  std::unique_ptr<scLevel> level;
  bool playerActs = false;

 private:
  std::vector<cEntity*> graveyard;
};
