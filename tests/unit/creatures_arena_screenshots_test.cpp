// Each boss arena of the input-script test drawn in a real window (under Xvfb) at a frame of its
// fight. The pictures are kept under docs/arenas; QV_UPDATE_SCREENSHOTS=1 writes them anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "WindowCapture.h"
#include "app/InputSnapshot.h"
#include "app/Replay.h"
#include "app/RunOptions.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/LevelData.h"
#include "world/WorldSource.h"

namespace {

const std::string kFixtures = std::string(QV_SOURCE_DIR) + "/tests/scripts/fixtures/";

// Window pixels of a logical rectangle (two pixels per unit) that are not black.
int litPixels(const sf::Image& image, int x, int y, int w, int h) {
  int lit = 0;
  for (int py = 2 * y; py < 2 * (y + h); ++py)
    for (int px = 2 * x; px < 2 * (x + w); ++px) {
      const sf::Color c = image.getPixel(px, py);
      if (c.r + c.g + c.b > 60) ++lit;
    }
  return lit;
}

struct Arena {
  const char* name;
  int frames;  // frames of its input script played before the picture
  // Where the boss is drawn then, in logical units (the playfield starts 24 units down).
  int bossX, bossY, bossW, bossH;
};

class ArenaScreenshot : public ::testing::TestWithParam<Arena> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dataDir = std::filesystem::path(QV_TEST_TMP) / "arenas" / GetParam().name;
    game = capture::startWindowedGameIn(dataDir);
  }

  void TearDown() override {
    if (game) capture::endWindowedGame(game);
  }

  // Compiles the arena's world and plays the first frames of its input script, drawn.
  void play(const Arena& arena) {
    std::ifstream source(kFixtures + "boss_" + arena.name + ".world");
    std::stringstream text;
    text << source.rdbuf();
    auto world = std::make_unique<LevelData>();
    std::string error;
    ASSERT_TRUE(buildWorldFromSource(text.str(), *world, nullptr, error)) << error;
    const std::string file = (dataDir / "arena.dat").string();
    ASSERT_TRUE(world->saveToFile(file));

    ReplayReader replay;
    const std::string script = kFixtures + "boss_" + arena.name + ".replay";
    if (std::filesystem::exists(script)) {
      ASSERT_TRUE(replay.load(script, error)) << error;
    }

    runOptions.playFile = file;
    obtainLevelFromData = false;
    SAVEDGAMESLOT = 0xFFFFFFFF;
    SAVEDGAMESTATS = 1;
    game->setCurrentScreen(new scLevel(game));
    for (int i = 0; i < arena.frames; ++i) {
      InputSnapshot input;
      applyControls(replay.next(), input);
      setCurrentInput(input);
      eng.render();
    }
    glFinish();
  }

  std::filesystem::path dataDir;
  Game* game = nullptr;
};

TEST_P(ArenaScreenshot, BossIsDrawnInItsArena) {
  const Arena& arena = GetParam();
  play(arena);
  const sf::Image shot = capture::grabFrame();
  EXPECT_GT(litPixels(shot, arena.bossX, arena.bossY, arena.bossW, arena.bossH), arena.bossW * arena.bossH / 2)
      << "nothing drawn where the boss stands";
  EXPECT_GT(litPixels(shot, 0, 24, 360, 192), 360 * 192) << "the arena's walls are missing";
  const std::string picture = std::string(QV_SOURCE_DIR) + "/docs/arenas/" + arena.name + ".png";
  if (std::getenv("QV_UPDATE_SCREENSHOTS")) {
    std::filesystem::create_directories(std::filesystem::path(picture).parent_path());
    shot.saveToFile(picture);
  }
}

// Mid-fight. The ghost's picture shows its eye lunging at where the player stood; its body is in
// the other half of the arena.
const Arena kArenas[] = {
    {"slug", 70, 24, 96, 96, 96},    {"knight", 260, 24, 48, 336, 120}, {"eye", 720, 24, 80, 96, 80},
    {"mummy", 300, 120, 96, 216, 96}, {"ghost", 274, 98, 146, 20, 18},   {"cow", 20, 24, 96, 96, 96},
};

INSTANTIATE_TEST_SUITE_P(Bosses, ArenaScreenshot, ::testing::ValuesIn(kArenas),
                         [](const ::testing::TestParamInfo<Arena>& info) { return std::string(info.param.name); });

}  // namespace
