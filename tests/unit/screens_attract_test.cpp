// The attract sequence: startup logo reveal, story cut-scene frames, title letters, prompt and
// countdown.
#include "ScreenHarness.h"
#include "screens/scMenu.h"
#include "screens/scStartup.h"
#include "screens/scStory.h"
#include "screens/scTitle.h"

using AttractTest = ScreenTest;

// The width is not monotonic: it falls back to 0 at 31, 52 and 66, so the rows sit on both sides
// of those edges, such as 65 giving 148 and 66 giving 0.
TEST(StartupReveal, WidthsAtTheRevealFrames) {
  const struct {
    int frame;
    int width;
  } cases[] = {{29, 0}, {30, 9}, {31, 0}, {33, 13}, {35, 17}, {38, 21}, {52, 0},
               {53, 25}, {54, 35}, {64, 138}, {65, 148}, {66, 0}};
  for (const auto& c : cases) EXPECT_EQ(startupRevealWidth(c.frame), c.width) << "frame " << c.frame;
}

// Opening a screen already runs its first frame, so frames(114) brings the total to 115 and the
// next call is the 116th.
TEST_F(AttractTest, StartupHandsOverToTheStoryAfter116Frames) {
  scStartup* startup = open<scStartup>();
  frames(114);  // 115 frames run: counters 0 to 114
  EXPECT_EQ(current(), startup);
  // 148 is the table's width for frame 65, so the 0 listed for frame 66 is not the width that
  // remains at the end.
  EXPECT_EQ(startup->getRevealWidth(), 148);
  frame();      // counter 115 asks for the story
  EXPECT_NE(dynamic_cast<scStory*>(current()), nullptr);
}

// Length converts at 30 frames per 1000 units with the fraction dropped, then 15 is added: 1234
// gives 37.02, cut to 37, so 52. A zero length still leaves the 15 frames.
TEST(TitleCountdown, MusicLengthPlusFifteenFrames) {
  EXPECT_EQ(titleCountdownFrames(10000), 315);
  EXPECT_EQ(titleCountdownFrames(0), 15);
  EXPECT_EQ(titleCountdownFrames(1234), 52);
}

TEST_F(AttractTest, TitleReturnsToStartupWhenTheCountdownEnds) {
  scTitle* title = open<scTitle>();
  const int left = title->getCountdown();
  // Stops the test here, since frames(left - 1) needs a count that is not negative.
  ASSERT_GT(left, 0);
  frames(left - 1);
  EXPECT_EQ(current(), title);
  frame();
  EXPECT_NE(dynamic_cast<scStartup*>(current()), nullptr);
}

TEST_F(AttractTest, TitleLettersFadeInOneAfterAnother) {
  scTitle* title = open<scTitle>();  // drawn with letter timer 0: all black
  for (const DrawnText& letter : title->getLargeFont().log()) EXPECT_EQ(letter.color, 0);
  frames(3);  // timer 3 while drawing
  const auto& letters = title->getLargeFont().log();
  // Must be an assertion that aborts, because the lines below index up to letters[7]. Eight
  // entries after several drawn frames also show that the log holds one frame's text, not a
  // running total.
  ASSERT_EQ(letters.size(), 8u);
  EXPECT_EQ(letters[0].text, "Q");
  EXPECT_EQ(letters[0].x, 84);
  EXPECT_EQ(letters[0].y, 48);
  EXPECT_EQ(letters[0].color, 15);
  EXPECT_EQ(letters[1].color, 11);
  EXPECT_EQ(letters[2].color, 12);
  EXPECT_EQ(letters[3].color, 0);
  EXPECT_EQ(letters[7].x, 84 + 7 * 24);
}

// The rows bracket each switch: on from 9 to 27, off from 28 to 47, on again at 48. Key 25 must
// hide the prompt even at timers where key 23 shows it.
TEST(TitlePrompt, BlinksTwentyFramesOnAndOffForTheDefaultActionKeyOnly) {
  const struct {
    int timer;
    bool shown;
  } cases[] = {{8, false}, {9, true}, {27, true}, {28, false}, {47, false}, {48, true}};
  for (const auto& c : cases) {
    EXPECT_EQ(titlePromptShown(c.timer, 23), c.shown) << "timer " << c.timer;
    EXPECT_FALSE(titlePromptShown(c.timer, 25)) << "timer " << c.timer;
  }
}

TEST_F(AttractTest, RemappedActionKeyHidesThePromptButStillOpensTheMenu) {
  scTitle* title = open<scTitle>();
  frames(8);  // drawn with letter timer 9
  EXPECT_NE(findText(title->getSmallFont(), "PRESS X TO START"), nullptr);
  GAMEOPTIONSSTRUCT::keyAction = 25;  // Z
  // The log reflects the last drawn frame, so the remap shows only after another one.
  frame();
  EXPECT_EQ(findText(title->getSmallFont(), "PRESS X TO START"), nullptr);
  // The snapshot's action is whatever key is configured.
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scMenu*>(current()), nullptr);
}

TEST_F(AttractTest, ActionHeldWhenTheTitleStartsDoesNotOpenTheMenu) {
  input.action = true;
  scTitle* title = open<scTitle>();
  frames(5);
  EXPECT_EQ(current(), title);
  input.action = false;
  // One frame with the key up is needed so that the following tap counts as a new press.
  frame();
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scMenu*>(current()), nullptr);
}

// Unlike the title, the story accepts a key already held when it opens. The frame run by opening
// is enough to leave it, and the story object must stay readable after the switch.
TEST_F(AttractTest, StoryActionKeySkipsToTheTitleAfterOneFrame) {
  input.action = true;
  scStory* story = open<scStory>();
  EXPECT_EQ(story->getFrame(), 1);
  EXPECT_NE(dynamic_cast<scTitle*>(current()), nullptr);
}

TEST_F(AttractTest, StoryEndsOnItsLastFrameForEachVideoMode) {
  const struct {
    int mode;
    int lastFrame;
  } cases[] = {{0, 380}, {1, 380}, {2, 370}, {3, 380}, {4, 370}};
  for (const auto& c : cases) {
    GAMEOPTIONSSTRUCT::graphicsMode = c.mode;
    // Opened after the mode is set, so the story runs under it from its first frame. The cap of
    // 500 makes a story that never ends fail the checks instead of hanging.
    scStory* story = open<scStory>();
    while (current() == story && story->getFrame() < 500) frame();
    EXPECT_EQ(story->getFrame(), c.lastFrame) << "mode " << c.mode;
    EXPECT_NE(dynamic_cast<scTitle*>(current()), nullptr);
  }
}

TEST_F(AttractTest, StoryEventsHappenOnTheirFrames) {
  scStory* story = open<scStory>();
  // Runs forward only, and does nothing if the frame has already passed, so the checks below must
  // stay in ascending order.
  auto runTo = [&](int n) {
    while (story->getFrame() < n) frame();
  };
  runTo(144);
  EXPECT_FLOAT_EQ(story->getHeroX(), 240);  // walked right from 168
  runTo(194);
  EXPECT_FLOAT_EQ(story->getHeroX(), 168);  // and back, facing left
  EXPECT_TRUE(story->isHeroFacingLeft());
  EXPECT_FLOAT_EQ(story->getCrateY(), 120);  // carried on the head
  runTo(225);
  // Baseline taken at frame 225, compared 43 frames later to prove that the crate has not moved.
  const float crateX = story->getCrateX();
  const float crateY = story->getCrateY();
  runTo(268);  // outside: the thrown crate stands still
  EXPECT_FLOAT_EQ(story->getCrateX(), crateX);
  EXPECT_FLOAT_EQ(story->getCrateY(), crateY);
  EXPECT_FLOAT_EQ(story->getBoltX(), 84);  // the bolt ends on the ship
  EXPECT_FLOAT_EQ(story->getBoltY(), 96);
  runTo(316);
  EXPECT_GT(story->getDrawCount(), 0);
  runTo(317);
  EXPECT_EQ(story->getDrawCount(), 0);  // a black frame between ship and fall
  runTo(349);
  // Paired with the check at 350 to pin the landing to that exact frame.
  EXPECT_LT(story->getHeroY(), 528);
  runTo(350);
  EXPECT_FLOAT_EQ(story->getHeroY(), 528);  // landed: the title scene
  EXPECT_EQ(story->getFallScroll(), 360);
}
