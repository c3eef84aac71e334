// Ending: the swallowing's clock, "YOU LOSE", skipping only from frame 636 with a fresh press,
// the nine pages with the statistics read from the save, and the new game after them.
#include "ScreenHarness.h"
#include "app/RunOptions.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "screens/scEnd.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

TEST(PlayTimeText, HoursMinutesSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{3725, "1H 2M 5S"}, {61, "1M 1S"}, {59, "59S"}, {3600, "1H 0M 0S"}, {0, "0S"}};
  for (const auto& c : cases) EXPECT_EQ(formatPlayTime(c.seconds), c.text);
}

class EndTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    SAVEDGAMESLOT = 0;
  }
  // A save point save in slot 1 whose respawn buffer holds only the given statistics.
  void writeStats(const SerializedBuffer& stats) {
    WFile out;
    out.open(path("saves/quorvant_slot1.sav"), FILEIO_WRITE);
    out.putuint(0xDEADBEEF);
    out.putstring("quorvant");
    stats.writeBufferToFile(&out);
    out.close();
  }
  // Runs frames until the clock (the next frame's T) reaches t.
  void runToClock(scEnd* end, int t) {
    while (end->getClock() < t) frame();
  }
  bool youLoseShown(scEnd* end) { return findText(end->getFont(), "YOU LOSE") != nullptr; }
};

TEST_F(EndTest, YouLoseFirstShowsAtFrame640) {
  scEnd* end = open<scEnd>();
  runToClock(end, 637);  // drawn with T = 636
  EXPECT_FALSE(youLoseShown(end));
  runToClock(end, 640);
  EXPECT_FALSE(youLoseShown(end));
  frame();  // T = 640
  EXPECT_TRUE(youLoseShown(end));
  runToClock(end, 661);  // T = 660: off again
  EXPECT_FALSE(youLoseShown(end));
}

TEST_F(EndTest, OnlyAFreshPressFromFrame636LeavesTheSwallowing) {
  input.action = true;  // held from the level screen
  scEnd* end = open<scEnd>();
  runToClock(end, 700);
  EXPECT_EQ(end->getPage(), 0);
  input.action = false;
  frame();
  end = open<scEnd>();  // a new ending: an early press is ignored
  tap(&InputSnapshot::action);
  runToClock(end, 636);
  EXPECT_EQ(end->getPage(), 0);
  tap(&InputSnapshot::action);
  EXPECT_EQ(end->getPage(), 1);
}

TEST_F(EndTest, TheDescentEndsAtZeroAndMorselsAreSwallowedInTurn) {
  scEnd* end = open<scEnd>();
  runToClock(end, 87);
  EXPECT_FLOAT_EQ(end->getDescent(), -1.5f);
  frame();
  EXPECT_FLOAT_EQ(end->getDescent(), 0);
  runToClock(end, 108);
  EXPECT_TRUE(end->wasItemDrawn(0));
  EXPECT_LT(end->getChomp(), 0);
  frame();  // T = 108: the first morsel reaches the mouth
  EXPECT_FALSE(end->wasItemDrawn(0));
  EXPECT_EQ(end->getChomp(), 0);
  EXPECT_EQ(end->getChompColor(), 2);
  for (int i = 0; i < 11; ++i) frame();
  EXPECT_EQ(end->getChomp(), 11);  // the last of its twelve frames
  frame();
  EXPECT_LT(end->getChomp(), 0);  // and the mouth is shut again
  runToClock(end, 581);  // T = 580: the hero, in Cyan
  EXPECT_FALSE(end->wasItemDrawn(scEnd::HERO_ITEM));
  EXPECT_EQ(end->getChomp(), 0);
  EXPECT_EQ(end->getChompColor(), 7);
}

TEST_F(EndTest, PagesShowTheStatisticsThenANewGameStarts) {
  SerializedBuffer stats;
  stats.addInt("statisticTimeSeconds", 0);  // deaths missing: read as 42
  writeStats(stats);
  scEnd* end = open<scEnd>();
  EXPECT_EQ(end->getPlayTime(), 0);
  EXPECT_EQ(end->getDeaths(), 42);
  runToClock(end, 640);
  tap(&InputSnapshot::action);
  EXPECT_EQ(end->getPage(), 1);
  while (end->getPage() < 7) tap(&InputSnapshot::action);
  const DrawnText* time = findText(end->getFont(), "0S");
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->x, 6 * 24);
  EXPECT_EQ(time->y, 4 * 24);
  tap(&InputSnapshot::action);
  const DrawnText* deaths = findText(end->getFont(), "42");
  ASSERT_NE(deaths, nullptr);
  EXPECT_EQ(deaths->x, 6.5f * 24);
  SAVEDGAMESTATS = 1;  // a game begun as new
  while (end->getPage() < 10) tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scLevel*>(current()), nullptr);
  EXPECT_EQ(SAVEDGAMESTATS, 0);  // the level loads the save made before the ending
}

TEST_F(EndTest, ReadsPlayTimeAndDeathsFromTheSlotInPlay) {
  SerializedBuffer stats;
  stats.addInt("statisticTimeSeconds", 3725);
  stats.addInt("statisticDeaths", 7);
  writeStats(stats);
  scEnd* end = open<scEnd>();
  EXPECT_EQ(end->getPlayTime(), 3725);
  EXPECT_EQ(end->getDeaths(), 7);
}

TEST_F(EndTest, AGameOutsideEverySlotStartsAgainInItsWorld) {
  // A world played with --play: no slot, so there is no save to load after the ending.
  LevelData world;
  world.setPlayerStart(2, 5);
  world.set(2, 6, TILE_STONE);
  world.setColor(2, 6, 11);
  runOptions.playFile = (dataDir / "played.dat").string();
  ASSERT_TRUE(world.saveToFile(runOptions.playFile));
  SAVEDGAMESLOT = 0xFFFFFFFF;
  SAVEDGAMESTATS = 0;  // its value during play
  scEnd* end = open<scEnd>();
  runToClock(end, 640);
  while (end->getPage() < 10) tap(&InputSnapshot::action);
  frame();  // the level's first frame
  auto* level = dynamic_cast<scLevel*>(current());
  runOptions.playFile.clear();
  ASSERT_NE(level, nullptr);
  ASSERT_NE(level->getPlayerPtr(), nullptr);
  EXPECT_EQ(level->getPlayerPtr()->getX(), 48);
}
