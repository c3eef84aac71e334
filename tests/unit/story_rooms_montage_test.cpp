// The built story world drawn room by room in a real window (under Xvfb): every chunk of every
// room is shown by the game's own level drawing, in the game's colours, and laid out where it lies
// in the world, one montage pixel per art pixel. QV_UPDATE_SCREENSHOTS=1 writes the result to docs/story-rooms.png,
// so the montage can be taken again whenever the world or the pictures change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <string>

#include "WindowCapture.h"
#include "app/InputSnapshot.h"
#include "app/RunOptions.h"
#include "gameplay/LevelResources.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"

namespace {

constexpr int kChunkUnitsW = 360, kChunkUnitsH = 192, kBar = 24;  // a chunk fills the playfield
constexpr int kUnitsPerArtPixel = 3, kZoom = 1;
constexpr int kCellW = kChunkUnitsW / kUnitsPerArtPixel * kZoom;  // one chunk in the montage
constexpr int kCellH = kChunkUnitsH / kUnitsPerArtPixel * kZoom;

class StoryRooms : public capture::WindowedWorldTest {
 protected:
  StoryRooms() : WindowedWorldTest("story-rooms") {}

  // Puts the player in the middle of chunk (cx, cy), so that the view shows exactly that chunk,
  // and draws two frames. The player holds every powerup and plenty of hit points, so no magma or
  // enemy ends the tour, and a pickup's pause and dialog are cleared before the picture.
  sf::Image showChunk(scLevel* level, int cx, int cy) {
    return capture::drawLevelWithHeroAt(level, float(cx * kChunkUnitsW + kChunkUnitsW / 2 - 12),
                                        float(cy * kChunkUnitsH + kChunkUnitsH / 2 - 12), 2, 99);
  }
};

TEST_F(StoryRooms, EveryRoomOfTheStoryWorldIsDrawnInItsColours) {
  const std::string world = std::string(QV_RESOURCE_DIR) + "/quorvant.dat";
  LevelData data;
  ASSERT_TRUE(data.loadFromFile(world));
  int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
  const int cw = int(data.getViewDataWidth()), ch = int(data.getViewDataHeight());
  for (int cy = 0; cy < ch; ++cy)
    for (int cx = 0; cx < cw; ++cx)
      if (data.getViewID(cx, cy) != LevelData::NO_VIEW) {
        minX = std::min(minX, cx), maxX = std::max(maxX, cx);
        minY = std::min(minY, cy), maxY = std::max(maxY, cy);
      }
  ASSERT_GE(maxX, minX) << "the story world has no rooms";

  runOptions.playFile = world;
  obtainLevelFromData = false;
  SAVEDGAMESLOT = 0xFFFFFFFF;
  SAVEDGAMESTATS = 1;
  auto* level = new scLevel(game);
  game->setCurrentScreen(level);
  eng.render();
  ASSERT_EQ(game->getCurrentScreen(), level);
  // The view follows the player, who stands in the middle of every chunk shown; leaving its
  // pictures out keeps the rooms as they are (the sprite registry still frees them).
  std::fill(std::begin(sprPlayerRight), std::end(sprPlayerRight), nullptr);
  std::fill(std::begin(sprPlayerLeft), std::end(sprPlayerLeft), nullptr);

  sf::Image montage;
  montage.create(unsigned((maxX - minX + 1) * kCellW), unsigned((maxY - minY + 1) * kCellH), sf::Color(40, 42, 50));
  int shown = 0, dark = 0;
  for (int cy = minY; cy <= maxY; ++cy)
    for (int cx = minX; cx <= maxX; ++cx) {
      if (data.getViewID(cx, cy) == LevelData::NO_VIEW) continue;
      const sf::Image shot = showChunk(level, cx, cy);
      // The playfield below the status bar, read at the middle of every art pixel (three units,
      // six window pixels).
      int lit = 0;
      for (int y = 0; y < kCellH; ++y)
        for (int x = 0; x < kCellW; ++x) {
          const unsigned wx = unsigned(2 * (kUnitsPerArtPixel * (x / kZoom) + 1));
          const unsigned wy = unsigned(2 * (kBar + kUnitsPerArtPixel * (y / kZoom) + 1));
          const sf::Color c = shot.getPixel(wx, wy);
          montage.setPixel(unsigned((cx - minX) * kCellW + x), unsigned((cy - minY) * kCellH + y), c);
          if (c.r + c.g + c.b > 60) ++lit;
        }
      ++shown;
      if (lit == 0) ++dark;
    }
  // Open sky or the middle of a wide hall may show nothing, but most chunks hold walls.
  EXPECT_LT(dark * 4, shown) << dark << " of " << shown << " chunks show nothing at all";
  if (std::getenv("QV_UPDATE_SCREENSHOTS")) montage.saveToFile(std::string(QV_SOURCE_DIR) + "/docs/story-rooms.png");
}

}  // namespace
