// Every menu and story screen drawn in a real window (under Xvfb) at chosen frames and compared
// with the pictures under docs/screens. QV_UPDATE_SCREENSHOTS=1 writes the pictures anew.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "SaveFixtures.h"
#include "ScreenHarness.h"
#include "WindowCapture.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "screens/SheetFont.h"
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
  // Pictures of unequal size count as wholly different, which also keeps the loop below from
  // walking the fixed window size over two images that do not match.
  if (a.getSize() != b.getSize()) return 1.0;
  long differing = 0;
  for (unsigned y = 0; y < kHeight; ++y) {
    for (unsigned x = 0; x < kWidth; ++x) {
      const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
      // The channels are bytes promoted to int, so the subtraction can go negative and std::abs
      // turns it into a distance. The limit itself still passes: 100 against 124 is equal enough,
      // 100 against 125 counts.
      if (std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24) ++differing;
    }
  }
  return static_cast<double>(differing) / (kWidth * kHeight);
}

// Compares every third pixel in each direction with the top left one, so a detail one or two
// pixels wide can fall between the samples and leave the frame counted as blank.
bool isBlank(const sf::Image& image) {
  const sf::Color first = image.getPixel(0, 0);
  for (unsigned y = 0; y < kHeight; y += 3) {
    for (unsigned x = 0; x < kWidth; x += 3) {
      if (image.getPixel(x, y) != first) return false;
    }
  }
  return true;
}

// True when some window pixel inside the logical rectangle (two pixels per unit) shows the
// palette colour, within a small tolerance for filtering.
bool showsColour(const sf::Image& image, float lx, float ly, float lw, float lh, int colour) {
  const unsigned char* rgb = COLORSTRUCT::data[colour & 15];
  // Logical units are doubled to reach window pixels and cut off at the window edge. For lx 28 and
  // lw 304 the columns run from 56 to 663, because the end, 664, is excluded.
  for (int y = static_cast<int>(2 * ly); y < static_cast<int>(2 * (ly + lh)) && y < static_cast<int>(kHeight); ++y) {
    for (int x = static_cast<int>(2 * lx); x < static_cast<int>(2 * (lx + lw)) && x < static_cast<int>(kWidth); ++x) {
      if (x < 0 || y < 0) continue;
      const sf::Color p = image.getPixel(x, y);
      if (std::abs(p.r - rgb[0]) <= 8 && std::abs(p.g - rgb[1]) <= 8 && std::abs(p.b - rgb[2]) <= 8) return true;
    }
  }
  return false;
}

}  // namespace

class ScreenshotTest : public ScreenTest {
 protected:
  void SetUp() override {
    // A skip returns before game is set, and GoogleTest calls TearDown even then; the null test
    // there keeps it from closing a window that was not opened.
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
    // The input must be handed over before the render so that this frame sees it. glFinish then
    // waits for the drawing commands to complete, so a following grabFrame reads finished pixels.
    setCurrentInput(input);
    eng.render();
    glFinish();
  }
  void drawnFrames(int count) {
    for (int i = 0; i < count; ++i) drawnFrame();
  }
  void drawnTap(bool InputSnapshot::*key) {
    // A tap takes two frames, one with the key down and one with it up, so that a second tap of
    // the same key arrives as a new press.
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
    sf::Image expected;
    const bool haveReference = expected.loadFromFile(reference);
    // A missing reference counts as a full change, so an update run prints 100.00% for a new
    // picture.
    const double share = haveReference ? differingShare(shot, expected) : 1.0;
    if (std::getenv("QV_UPDATE_SCREENSHOTS")) {
      // The new picture replaces the old one only after the change is printed: look at it.
      std::printf("%s: %.2f%% of the pixels change; look at %s\n", name.c_str(), share * 100,
                  reference.c_str());
      std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
      shot.saveToFile(reference);
      return;
    }
    ASSERT_TRUE(haveReference) << "missing " << reference;
    // Up to one pixel in 200 may differ. Beyond that the frame is kept for comparison, and the
    // failure is non-fatal, so the later pictures of the same test are still checked.
    if (share > 0.005) {
      const std::string actual = std::string(QV_TEST_TMP) + "/screens/" + name + ".actual.png";
      shot.saveToFile(actual);
      ADD_FAILURE() << name << ": " << share * 100 << "% of the pixels differ; see " << actual;
    }
  }

  // Expectations computed from the layout rather than a stored picture: each piece of text the
  // screen logged in this frame shows its colour in the cell of its first visible character.
  void expectLoggedTextDrawn(const SheetFont& font, float cell) {
    const sf::Image shot = grabFrame();
    // With an empty log the loop below would pass without having checked anything.
    ASSERT_FALSE(font.log().empty());
    for (const DrawnText& t : font.log()) {
      const std::size_t first = t.text.find_first_not_of(' ');
      // Text made only of spaces has no visible cell to look at. For "  AB" with a cell of 16,
      // first is 2 and the colour is sought 32 units right of t.x.
      if (first == std::string::npos || t.color == 0) continue;
      EXPECT_TRUE(showsColour(shot, t.x + cell * first, t.y, cell, cell, t.color))
          << "'" << t.text << "' in colour " << t.color << " at " << t.x << "," << t.y;
    }
  }
  void expectColourIn(float lx, float ly, float lw, float lh, int colour, const char* what) {
    EXPECT_TRUE(showsColour(grabFrame(), lx, ly, lw, lh, colour)) << what;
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
    // Slot 1 gets a respawn and a live state, slot 3 a respawn state only, and slot 2 no file, so
    // the slot screen meets three different cases.
    writeSave(path("saves/quorvant_slot1.sav"), respawnState(11, 5), &live);
    writeSave(path("saves/quorvant_slot3.sav"), respawnState(5, 1));
  }
};

TEST_F(ScreenshotTest, StartupAndStory) {
  show<scStartup>();
  drawnFrames(80);
  expectPicture("startup");
  expectColourIn(28, 92, 304, 32, 15, "the white logo");
  show<scStory>();
  const struct {
    int frame;
    const char* name;
  } scenes[] = {{60, "story-ship"},    {160, "story-crate"}, {262, "story-explosion"},
                {290, "story-flight"}, {330, "story-fall"},  {360, "story-landed"}};
  int ran = 0;
  for (const auto& scene : scenes) {
    // Scene frames count from zero, so the first scene draws 61 frames to reach frame 60 and later
    // ones draw just the gap, such as 160 - 60 = 100. The list must stay in ascending order, since
    // a negative count draws nothing.
    drawnFrames(scene.frame - ran + (ran == 0 ? 1 : 0));
    ran = scene.frame;
    expectPicture(scene.name);
    if (scene.frame == 60) expectColourIn(168, 168, 192, 24, 11, "the ship's grey platform");
  }
}

TEST_F(ScreenshotTest, TitleAndMainMenu) {
  show<scTitle>();
  drawnFrames(21);
  expectPicture("title");
  expectColourIn(0, 192, 360, 24, 11, "the grey ground row");
  expectColourIn(168, 168, 24, 24, 7, "the cyan hero");
  show<scMenu>();
  drawnFrames(2);
  expectPicture("menu");
  expectLoggedTextDrawn(dynamic_cast<scMenu*>(current())->getFont(), 16);
}

TEST_F(ScreenshotTest, WorldChooserAndSaveSlots) {
  addWorlds();
  addSaves();
  show<scChoose>();
  drawnFrames(2);
  expectPicture("choose");
  expectLoggedTextDrawn(dynamic_cast<scChoose*>(current())->getFont(), 16);
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::action);
  expectPicture("choose-list");
  show<scSaves>();
  drawnFrames(2);
  expectPicture("saves");
  expectLoggedTextDrawn(dynamic_cast<scSaves*>(current())->getFont(), 16);
  drawnTap(&InputSnapshot::action);
  expectPicture("saves-actions");
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::action);  // ERASE asks first
  const DrawnText* question = findText(dynamic_cast<scSaves*>(current())->getFont(), "SAVED GAME?");
  ASSERT_NE(question, nullptr);
  // In "SAVED GAME?" the question mark is character 10 counting from zero, so its cell begins 160
  // units right of the start of the text.
  expectColourIn(question->x + 16 * 10, question->y, 16, 16, 15, "the \"?\" of \"SAVED GAME?\"");
}

TEST_F(ScreenshotTest, OptionsPages) {
  show<scOptions>();
  drawnFrames(2);
  expectPicture("options");
  expectLoggedTextDrawn(dynamic_cast<scOptions*>(current())->getFont(), 16);
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::right);
  drawnTap(&InputSnapshot::action);
  expectPicture("options-controls");
}

TEST_F(ScreenshotTest, Ending) {
  addSaves();
  SAVEDGAMESLOT = 0;
  show<scEnd>();
  // 301 frames end on frame 300 counted from zero, and the 340 after them end on frame 640.
  drawnFrames(301);
  expectPicture("end-swallowing");
  drawnFrames(640 - 300);
  expectPicture("end-you-lose");
  for (int page = 1; page <= 7; ++page) drawnTap(&InputSnapshot::action);
  expectPicture("end-play-time");
  expectLoggedTextDrawn(dynamic_cast<scEnd*>(current())->getFont(), 24);
}
