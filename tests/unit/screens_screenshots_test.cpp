// Every menu and story screen drawn in a real window (under Xvfb) at chosen frames and compared
// with the pictures under docs/screens. QV_UPDATE_SCREENSHOTS=1 writes the pictures anew.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "SaveFixtures.h"
#include "ScreenHarness.h"
#include "WindowCapture.h"
#include "media/GLtexture.h"
#include "screens/scChoose.h"
#include "screens/scEnd.h"
#include "screens/scMenu.h"
#include "screens/scOptions.h"
#include "screens/scSaves.h"
#include "screens/scStartup.h"
#include "screens/scStory.h"
#include "screens/scTitle.h"
#include "world/LevelData.h"

namespace {

using capture::grabFrame;
using capture::kHeight;
using capture::kWidth;

// Share of pixels in which some channel differs by more than 24.
double differingShare(const sf::Image& a, const sf::Image& b) {
  if (a.getSize() != b.getSize()) return 1.0;
  long differing = 0;
  for (unsigned y = 0; y < kHeight; ++y) {
    for (unsigned x = 0; x < kWidth; ++x) {
      const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++differing;
    }
  }
  return static_cast<double>(differing) / (kWidth * kHeight);
}

bool isBlank(const sf::Image& image) {
  const sf::Color first = image.getPixel(0, 0);
  for (unsigned y = 0; y < kHeight; y += 3) {
    for (unsigned x = 0; x < kWidth; x += 3) {
      if (image.getPixel(x, y) != first) return false;
    }
  }
  return true;
}

}  // namespace

class ScreenshotTest : public ScreenTest {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    ScreenTest::SetUp();
    eng.end();
    game = capture::startWindowedGame();
  }

  void TearDown() override {
    if (!game) return;
    ScreenTest::TearDown();
    capture::closeWindow();
  }

  // One frame drawn into the window, as the main loop does it.
  void drawnFrame() {
    setCurrentInput(input);
    eng.render();
    glFinish();
  }
  void drawnFrames(int count) {
    for (int i = 0; i < count; ++i) drawnFrame();
  }
  void drawnTap(bool InputSnapshot::*key) {
    input.*key = true;
    drawnFrame();
    input.*key = false;
    drawnFrame();
  }

  // Compares the frame just drawn with docs/screens/<name>.png.
  void expectPicture(const std::string& name) {
    const sf::Image shot = grabFrame();
    EXPECT_FALSE(isBlank(shot)) << name;
    const std::string reference = std::string(QV_SOURCE_DIR) + "/docs/screens/" + name + ".png";
    if (std::getenv("QV_UPDATE_SCREENSHOTS")) {
      std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
      shot.saveToFile(reference);
      return;
    }
    sf::Image expected;
    ASSERT_TRUE(expected.loadFromFile(reference)) << "missing " << reference;
    const double share = differingShare(shot, expected);
    if (share > 0.005) {
      const std::string actual = std::string(QV_TEST_TMP) + "/screens/" + name + ".actual.png";
      shot.saveToFile(actual);
      ADD_FAILURE() << name << ": " << share * 100 << "% of the pixels differ; see " << actual;
    }
  }

  template <class Screen>
  void show() {
    game->setCurrentScreen(new Screen(game));
  }

  void addWorlds() {
    for (const char* name : {"castle", "tower of eyes", "deep water"}) {
      std::ofstream(path(std::string("levels/") + name + ".dat")) << "x";
    }
  }
  void addSaves() {
    const SerializedBuffer live = liveState(14, 7);
    writeSave(path("saves/quorvant_slot1.sav"), respawnState(11, 5), &live);
    writeSave(path("saves/quorvant_slot3.sav"), respawnState(5, 1));
  }
};

TEST_F(ScreenshotTest, StartupAndStory) {
  show<scStartup>();
  drawnFrames(80);
  expectPicture("startup");
  show<scStory>();
  const struct {
    int frame;
    const char* name;
  } scenes[] = {{60, "story-ship"},    {160, "story-crate"}, {262, "story-explosion"},
                {290, "story-flight"}, {330, "story-fall"},  {360, "story-landed"}};
  int ran = 0;
  for (const auto& scene : scenes) {
    drawnFrames(scene.frame - ran + (ran == 0 ? 1 : 0));
    ran = scene.frame;
    expectPicture(scene.name);
  }
}

TEST_F(ScreenshotTest, TitleAndMainMenu) {
  show<scTitle>();
  drawnFrames(21);
  expectPicture("title");
  show<scMenu>();
  drawnFrames(2);
  expectPicture("menu");
}

TEST_F(ScreenshotTest, WorldChooserAndSaveSlots) {
  addWorlds();
  addSaves();
  show<scChoose>();
  drawnFrames(2);
  expectPicture("choose");
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::action);
  expectPicture("choose-list");
  show<scSaves>();
  drawnFrames(2);
  expectPicture("saves");
  drawnTap(&InputSnapshot::action);
  expectPicture("saves-actions");
}

TEST_F(ScreenshotTest, OptionsPages) {
  show<scOptions>();
  drawnFrames(2);
  expectPicture("options");
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::action);
  expectPicture("options-controls");
}

TEST_F(ScreenshotTest, Ending) {
  addSaves();
  SAVEDGAMESLOT = 0;
  show<scEnd>();
  drawnFrames(301);
  expectPicture("end-swallowing");
  drawnFrames(640 - 300);
  expectPicture("end-you-lose");
  for (int page = 1; page <= 7; ++page) drawnTap(&InputSnapshot::action);
  expectPicture("end-play-time");
}
