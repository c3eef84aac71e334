// One room of every area of the built story world, drawn by the game in a real window (under
// Xvfb): the busiest chunk of the area, with the hero standing in it holding every powerup. The test checks each picture against the world itself: the cells
// where the level draws a tile are lit, and most empty cells far from any tile stay dark.
// QV_UPDATE_SCREENSHOTS=1 writes the pictures to docs/areas/; QV_AREA_WORLD=FILE shoots another
// world file instead of the built one.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowCapture.h"
#include "app/InputSnapshot.h"
#include "app/RunOptions.h"
#include "creatures/EntityFactory.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/TileTraits.h"
#include "world/WorldAreas.h"

namespace {

constexpr int kTileUnits = 24, kBar = 24;  // a tile is 24 units; the status bar 24 units high

struct AreaShot {
  const WorldArea* area;
  int cx, cy;
};

// The busiest chunk of every area that has a room: every open cell beside a tile counts one
// (a floor, a wall or a ledge one can see), every creature 15 and every item or action tile 10,
// so that a chunk filled with rock never stands for its area.
std::vector<AreaShot> pickChunks(const LevelData& level) {
  std::vector<AreaShot> shots;
  for (const WorldArea& area : worldAreas()) {
    AreaShot best{&area, -1, -1};
    int bestScore = -1;
    for (int cy = 0; cy < WorldRooms::rows(); ++cy)
      for (int cx = 0; cx < WorldRooms::columns(); ++cx) {
        const unsigned char view = level.getViewID(cx, cy);
        if (view == LevelData::NO_VIEW || &areaForView(view) != &area) continue;
        int score = 0;
        for (int y = cy * LevelData::CHUNK_H; y < (cy + 1) * LevelData::CHUNK_H; ++y)
          for (int x = cx * LevelData::CHUNK_W; x < (cx + 1) * LevelData::CHUNK_W; ++x) {
            const unsigned char t = level.get(x, y);
            if (creatureKindForTile(t)) {
              score += 15;
            } else if (tileTraits(t).item != TileItem::None || tileTraits(t).action) {
              score += 10;
            } else if (t == 0 && (level.get(x - 1, y) || level.get(x + 1, y) || level.get(x, y - 1) ||
                                  level.get(x, y + 1))) {
              score += 1;
            }
          }
        if (score > bestScore) bestScore = score, best.cx = cx, best.cy = cy;
      }
    if (best.cx >= 0) shots.push_back(best);
  }
  return shots;
}

// Where the hero stands in a chunk: the open cell with open space above and ground below that
// lies nearest the chunk's middle (the middle itself when there is none). Columns off the middle
// weigh four times as much as rows, so that the view, which follows the hero, keeps to the chunk.
sf::Vector2i standingCell(const LevelData& level, int cx, int cy) {
  const int x0 = cx * LevelData::CHUNK_W, y0 = cy * LevelData::CHUNK_H;
  sf::Vector2i best(x0 + LevelData::CHUNK_W / 2, y0 + LevelData::CHUNK_H / 2);
  int bestDistance = 1 << 20;
  for (int y = y0 + 1; y < y0 + LevelData::CHUNK_H - 1; ++y)
    for (int x = x0; x < x0 + LevelData::CHUNK_W; ++x) {
      if (level.tileIsSolid(x, y) || level.tileIsSolid(x, y - 1) || !level.tileIsSolid(x, y + 1)) continue;
      if (tileTraits(level.get(x, y)).kills || tileTraits(level.get(x, y)).lava) continue;
      const int dx = x - (x0 + LevelData::CHUNK_W / 2), dy = y - (y0 + LevelData::CHUNK_H / 2);
      const int distance = 16 * dx * dx + dy * dy;
      if (distance < bestDistance) bestDistance = distance, best = {x, y};
    }
  return best;
}

// "King's hall" -> "kings-hall".
std::string fileNameOf(const WorldArea& area) {
  std::string s;
  for (const char* p = area.name; *p; ++p) {
    if (std::isalnum(static_cast<unsigned char>(*p))) {
      s += char(std::tolower(static_cast<unsigned char>(*p)));
    } else if (*p == ' ' && !s.empty() && s.back() != '-') {
      s += '-';
    }
  }
  return s;
}

// Window pixels brighter than the dark background in the world cell of tile (x, y) as the
// camera shows it, a few units in from the cell's edges (sprites snap to whole art pixels).
int litInCell(const sf::Image& shot, int x, int y, sf::Vector2f camera) {
  constexpr int kInset = 3;
  int lit = 0;
  const int left = 2 * (x * kTileUnits - int(std::lround(camera.x)) + kInset);
  const int top = 2 * (kBar + y * kTileUnits - int(std::lround(camera.y)) + kInset);
  for (int py = top; py < top + 2 * (kTileUnits - 2 * kInset); ++py)
    for (int px = left; px < left + 2 * (kTileUnits - 2 * kInset); ++px) {
      const sf::Color c = shot.getPixel(unsigned(px), unsigned(py));
      if (c.r + c.g + c.b > 60) ++lit;
    }
  return lit;
}

class AreaScreenshots : public capture::WindowedWorldTest {
 protected:
  AreaScreenshots() : WindowedWorldTest("area-shots") {}

  // The hero standing in chunk (cx, cy), and a few frames drawn for the room's creatures to
  // come out; pauses and dialogs are cleared before the picture.
  sf::Image showChunk(scLevel* level, const LevelData& data, int cx, int cy) {
    const sf::Vector2i stand = standingCell(data, cx, cy);
    // 12 hit points: a late game's health bar, plenty for four frames.
    return capture::drawLevelWithHeroAt(level, float(stand.x * kTileUnits), float(stand.y * kTileUnits), 4, 12);
  }
};

TEST_F(AreaScreenshots, EveryAreaShowsItsTilesWhereTheWorldHasThem) {
  const char* other = std::getenv("QV_AREA_WORLD");
  const std::string world = other ? other : std::string(QV_RESOURCE_DIR) + "/quorvant.dat";
  LevelData data;
  ASSERT_TRUE(data.loadFromFile(world));
  const std::vector<AreaShot> shots = pickChunks(data);
  ASSERT_FALSE(shots.empty()) << "the world has no rooms";

  runOptions.playFile = world;
  obtainLevelFromData = false;
  SAVEDGAMESLOT = 0xFFFFFFFF;
  SAVEDGAMESTATS = 1;
  auto* level = new scLevel(game);
  game->setCurrentScreen(level);
  eng.render();
  ASSERT_EQ(game->getCurrentScreen(), level);

  const bool update = std::getenv("QV_UPDATE_SCREENSHOTS") != nullptr;
  const std::filesystem::path out = std::filesystem::path(QV_SOURCE_DIR) / "docs" / "areas";
  if (update) std::filesystem::create_directories(out);
  for (const AreaShot& s : shots) {
    SCOPED_TRACE(std::string(s.area->name) + " at chunk (" + std::to_string(s.cx) + ", " + std::to_string(s.cy) + ")");
    const sf::Image shot = showChunk(level, data, s.cx, s.cy);
    const sf::Vector2f camera(level->cameraX, level->cameraY);
    // Every tile cell wholly in the view.
    const int x0 = int(std::ceil(camera.x / kTileUnits)), y0 = int(std::ceil(camera.y / kTileUnits));
    const int x1 = int(std::floor((camera.x + capture::kWidth / 2) / kTileUnits));
    const int y1 = int(std::floor((camera.y + capture::kHeight / 2 - kBar) / kTileUnits));
    int drawn = 0, drawnLit = 0, empty = 0, emptyDark = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const unsigned char t = data.get(x, y);
        const bool plain = t && tileTraits(t).look == TileLook::Plain && data.getColor(x, y) != 0 &&
                           !creatureKindForTile(t);
        if (plain) {
          ++drawn;
          if (litInCell(shot, x, y, camera) > 0) ++drawnLit;
          continue;
        }
        // A cell counts as empty when no tile lies within two tiles of it (sprites and
        // animations reach past their own cell).
        bool near = false;
        for (int dy = -2; dy <= 2 && !near; ++dy)
          for (int dx = -2; dx <= 2 && !near; ++dx) near = data.get(x + dx, y + dy) != 0;
        if (near) continue;
        ++empty;
        if (litInCell(shot, x, y, camera) * 10 < 4 * (kTileUnits - 6) * (kTileUnits - 6)) ++emptyDark;
      }
    EXPECT_GT(drawn, 0) << "the chunk has no drawn tile";
    EXPECT_GE(drawnLit * 10, drawn * 9) << drawnLit << " of " << drawn << " drawn tiles lit";
    EXPECT_GE(emptyDark * 4, empty * 3) << emptyDark << " of " << empty << " empty cells dark";
    if (update) {
      EXPECT_TRUE(shot.saveToFile((out / (fileNameOf(*s.area) + ".png")).string()));
    }
  }
}

}  // namespace
