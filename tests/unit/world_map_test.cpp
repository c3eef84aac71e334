// The world map tool on a small world built here: which area each room falls in and what it
// holds, the map picture's crop, tiles, room outlines and marks, and the route lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

#include "AreaTable.h"
#include "WorldMap.h"
#include "WorldTestFiles.h"
#include "world/LevelData.h"
#include "world/TileManager.h"
#include "world/WorldAreas.h"

namespace {

constexpr int W = LevelData::CHUNK_W, H = LevelData::CHUNK_H;

// Jungle room 20 over chunks (2, 1) and (3, 1), jungle room 21 at (4, 1), a slug arena (200) at
// (2, 2) below the first, and a second, separate room of view 20 at (6, 1). Items: two green in
// room 20, a red and an orb in room 21, the jump powerup in the far room; a slime and a walker.
std::unique_ptr<LevelData> smallWorld() {
  auto w = std::make_unique<LevelData>();
  w->clear(0);
  for (int cx : {2, 3}) w->setViewID(cx, 1, 20);
  w->setViewID(4, 1, 21);
  w->setViewID(2, 2, 200);
  w->setViewID(6, 1, 20);
  for (int x = 2 * W; x < 5 * W; ++x) {
    w->set(x, 2 * H - 1, TILE_STONE);
    w->setColor(x, 2 * H - 1, 2);  // red stone floor
  }
  w->set(2 * W + 3, 2 * H - 2, TILE_COLLECTION);
  w->set(3 * W + 3, 2 * H - 2, TILE_COLLECTION);
  w->set(4 * W + 3, 2 * H - 2, TILE_COLLECTION_RED);
  w->set(4 * W + 5, 2 * H - 2, TILE_ORB);
  w->set(6 * W + 5, 2 * H - 2, TILE_POWERUP_JUMP);
  w->set(2 * W + 4, 2 * H + 2, TILE_SLUGBOSS);
  w->set(3 * W + 9, 2 * H - 3, TILE_SLIME);
  w->set(6 * W + 9, 2 * H - 3, TILE_WALKER);
  for (int x = 2 * W; x < 7 * W; ++x)
    for (int y = H; y < 3 * H; ++y)
      if (w->get(x, y)) w->setColor(x, y, w->getColor(x, y) ? w->getColor(x, y) : 5);
  w->setPlayerStart(2 * W + 1, 2 * H - 2);
  w->setSavePoint(3 * W + 7, 2 * H - 2, "CAMP");
  return w;
}

TEST(WorldAreas, RoomsFallInTheAreaOfTheirViewIdAndArenasAreNamedByTheirNeighbours) {
  auto w = smallWorld();
  const WorldRooms rooms(*w);
  EXPECT_EQ(rooms.count(), 4);
  EXPECT_EQ(rooms.ofChunk(2, 1), rooms.ofChunk(3, 1));
  EXPECT_NE(rooms.ofChunk(2, 1), rooms.ofChunk(6, 1)) << "one view id, but not joined";
  EXPECT_EQ(rooms.ofChunk(5, 1), -1);

  struct Case {
    int view;
    const char* area;
  };
  for (const Case& c : {Case{0, "Crash site"}, Case{19, "Magma caves"}, Case{129, "King's hall"},
                        Case{219, "Boss arenas"}, Case{220, "Credits"}, Case{45, "Other"}, Case{254, "Other"}})
    EXPECT_STREQ(areaForView(static_cast<unsigned char>(c.view)).name, c.area) << c.view;

  const std::vector<AreaSummary> areas = summarizeAreas(*w);
  ASSERT_EQ(areas.size(), 2u);
  const AreaSummary& jungle = areas[0];
  EXPECT_STREQ(jungle.area->name, "Jungle");
  EXPECT_EQ(jungle.rooms, 3);
  EXPECT_EQ(jungle.chunks, 4);
  EXPECT_EQ(jungle.green, 2);
  EXPECT_EQ(jungle.red, 1);
  EXPECT_EQ(jungle.orbs, 1);
  EXPECT_EQ(jungle.bigRooms, 1);
  EXPECT_EQ(jungle.enemies, 2) << "the slug counts as a boss, not an enemy";
  EXPECT_EQ(jungle.powerups, std::vector<std::string>{"JUMP"});
  EXPECT_EQ(jungle.tracks, std::set<std::string>{"bgm_jungle"});
  const AreaSummary& arenas = areas[1];
  EXPECT_EQ(arenas.rooms, 1);
  EXPECT_EQ(arenas.bosses, std::vector<std::string>{"SLUG (beside Jungle)"});
  EXPECT_EQ(arenas.tracks, std::set<std::string>{"bgm_boss"});

  const std::string table = areaTable(*w);
  EXPECT_NE(table.find("| Jungle (20-29) | 3 | 1 | 4 | 2 | 1 | 1 | 2 | - | JUMP | `bgm_jungle` |"), std::string::npos)
      << table;
  EXPECT_NE(table.find("| All | 4 | 1 | 5 | 2 | 1 | 1 | 2 | 1 | 1 | |"), std::string::npos) << table;
}

class WorldMapPicture : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(sheet.loadFromFile(std::string(QV_RESOURCE_DIR) + "/8bitquor.png")); }
  sf::Image sheet;
};

TEST_F(WorldMapPicture, IsCroppedToTheRoomsWithTilesInTheirColoursAndRoomsOutlined) {
  auto w = smallWorld();
  sf::Image map;
  std::string error;
  WorldMapOptions options;
  options.pixelsPerTile = 4;
  ASSERT_TRUE(drawWorldMap(*w, sheet, options, map, error)) << error;
  const MapExtent e = roomExtent(*w);
  EXPECT_EQ(e.x0, 2 * W);
  EXPECT_EQ(e.y0, H);
  EXPECT_EQ(e.x1, 7 * W);
  EXPECT_EQ(e.y1, 3 * H);
  ASSERT_EQ(map.getSize().x, unsigned(5 * W * 4));
  ASSERT_EQ(map.getSize().y, unsigned(2 * H * 4 + kMapHeader));

  auto at = [&](int tileX, int tileY, int dx, int dy) {
    return map.getPixel(unsigned((tileX - e.x0) * 4 + dx), unsigned(kMapHeader + (tileY - e.y0) * 4 + dy));
  };
  // A red stone of the floor away from marks and labels (its last pixel row is the room's
  // outline): red, with no green or blue in it.
  int brightest = 0;
  for (int d = 0; d < 12; ++d) {
    const sf::Color stone = at(4 * W + 10, 2 * H - 1, d % 4, d / 4);
    brightest = std::max(brightest, int(stone.r));
    EXPECT_EQ(stone.g, 0);
    EXPECT_EQ(stone.b, 0);
  }
  EXPECT_GT(brightest, 100);
  // The jungle's outline (palette Green) on room 20's top edge, and where it meets room 21;
  // none inside the room where its two chunks meet. (The area's name lies lower down.)
  EXPECT_EQ(at(2 * W + 8, H, 1, 0), sf::Color(0, 128, 0));
  EXPECT_EQ(at(4 * W - 1, H, 3, 2), sf::Color(0, 128, 0));
  EXPECT_NE(at(3 * W - 1, H, 3, 2), sf::Color(0, 128, 0));
  // Inside a room the background is a dark shade of the area's colour; outside every room, dark.
  const sf::Color inside = at(3 * W + 1, H, 1, 2), outside = at(5 * W + 7, H + 3, 1, 1);
  EXPECT_GT(inside.g, inside.r);
  EXPECT_LT(inside.g, 60);
  EXPECT_LT(outside.r + outside.g + outside.b, 40);
  // The save point's mark: a yellow frame one pixel out from its tile.
  EXPECT_EQ(at(3 * W + 7, 2 * H - 2, -1, 1), sf::Color(255, 255, 0));
}

TEST_F(WorldMapPicture, RefusesAWorldWithoutRoomsAndASheetOfAnotherSize) {
  LevelData empty;
  empty.clear(0);
  sf::Image map, small;
  std::string error;
  EXPECT_FALSE(drawWorldMap(empty, sheet, {}, map, error));
  EXPECT_EQ(error, "the world has no room");
  small.create(64, 64);
  auto w = smallWorld();
  EXPECT_FALSE(drawWorldMap(*w, small, {}, map, error));
  EXPECT_NE(error.find("256 x 256"), std::string::npos);
}

TEST(RouteLength, CountsEveryRepeatedFrameAndRefusesABadLine) {
  const std::string dir = worldtest::scratchDir();
  std::ofstream(dir + "/ok.replay") << "# header\nR*30\n.\nRJ * 5\n\n";
  std::ofstream(dir + "/bad.replay") << "R*30\nQ\n";
  std::string error;
  EXPECT_EQ(replayFrames(dir + "/ok.replay", error), 36);
  EXPECT_EQ(replayFrames(dir + "/bad.replay", error), -1);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(replayFrames(dir + "/missing.replay", error), -1);
}

}  // namespace
