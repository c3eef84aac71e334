// World chooser: the list of custom worlds, its pages and PREV/MORE/BACK order, deletion.
#include <filesystem>
#include <fstream>

#include "ScreenHarness.h"
#include "screens/scChoose.h"
#include "screens/scMenu.h"
#include "screens/scSaves.h"

// Drives the world chooser with simulated key taps and pointer clicks, against one-byte world
// files written to the levels folder, and checks the selection, the drawn text and the files left
// on disk. Worlds are added before the chooser opens, since the tests expect its list to be ready
// by then. From the top page, control passes to the list, to a world's actions, and then either to
// the save slots or to the delete question. Selection carries over between taps, so each tap
// counts from where the one before it ended.
class ChooseTest : public ScreenTest {
 protected:
  // The stream does not create folders, so a name with a subfolder needs that folder made first.
  // The single byte is no real level: these tests list, choose and delete worlds but do not load
  // one.
  void addWorld(const std::string& name) { std::ofstream(path("levels/" + name + ".dat")) << "x"; }
  void addWorlds(int count) {
    for (int i = 0; i < count; ++i) addWorld("world" + std::to_string(i));
  }
  // Opens the chooser and its CUSTOM list.
  scChoose* openList() {
    // The top page opens on STORY, entry 0, so one step right reaches CUSTOM before the action key
    // opens it. The returned pointer is valid only until another screen replaces the chooser.
    scChoose* choose = open<scChoose>();
    tap(&InputSnapshot::right);
    tap(&InputSnapshot::action);
    return choose;
  }
  // Returns -1 for text that was not drawn, so a missing label fails the colour comparison instead
  // of dereferencing null. In these tests colour 1 marks an entry that cannot be used and 12 a
  // usable one that is not selected.
  int colorOf(scChoose* choose, const std::string& text) {
    const DrawnText* drawn = findText(choose->getFont(), text);
    return drawn ? drawn->color : -1;
  }
};

TEST_F(ChooseTest, WithoutCustomWorldsOnlyBackIsUsable) {
  addWorld("quorvant");  // the built-in world's name is never listed
  scChoose* choose = openList();
  EXPECT_TRUE(choose->getWorlds().empty());
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_LIST);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_BACK);
  // With no rows, and PREV and MORE unusable, a step in either direction passes over every other
  // entry and comes round to BACK again.
  tap(&InputSnapshot::left);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_BACK);
  tap(&InputSnapshot::right);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_BACK);
  EXPECT_EQ(colorOf(choose, "PREV"), 1);
  EXPECT_EQ(colorOf(choose, "MORE"), 1);
  tap(&InputSnapshot::action);
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_TOP);
  // Leaving the list selects CUSTOM, the entry that led into it, and not STORY.
  EXPECT_EQ(choose->getSelected(), 1);
}

TEST_F(ChooseTest, ListsOnlyWorldsWhoseGamesCanBeSaved) {
  // A world in a subfolder, or one whose slot files could not be named, plays but could never
  // be saved; a look-alike of ".dat" is no world at all.
  std::filesystem::create_directories(path("levels/sub"));
  addWorld("sub/inner");
  // The two long names sit on either side of the limit: 235 characters are still listed, 236 are
  // not.
  addWorld(std::string(236, 'w'));
  addWorld(std::string(235, 'v'));
  addWorld("castle");
  std::ofstream(path("levels/castle_dat")) << "x";
  scChoose* choose = openList();
  // Comparing the whole vector also checks the order: "castle" comes first although its file was
  // created after the long name's.
  EXPECT_EQ(choose->getWorlds(), (std::vector<std::string>{"castle", std::string(235, 'v')}));
}

TEST_F(ChooseTest, TopPageOpensOnStoryEvenWithoutCustomWorlds) {
  scChoose* choose = open<scChoose>();
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_TOP);
  EXPECT_EQ(choose->getSelected(), 0);
  EXPECT_NE(findText(choose->getFont(), " STORY"), nullptr);
}

TEST_F(ChooseTest, SixWorldsMakeTwoPages) {
  addWorlds(6);
  scChoose* choose = openList();
  ASSERT_EQ(choose->getWorlds().size(), 6u);
  EXPECT_EQ(colorOf(choose, "MORE"), 12);
  EXPECT_EQ(colorOf(choose, "PREV"), 1);
  // Right from row 3 skips the unusable PREV.
  for (int i = 0; i < 4; ++i) tap(&InputSnapshot::right);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_MORE);
  tap(&InputSnapshot::action);
  // A page holds four worlds, so the second starts at index 4 and shows worlds 4 and 5 in rows 0
  // and 1. World 3 belongs to the first page and must no longer be drawn.
  EXPECT_EQ(choose->getPageStart(), 4);
  EXPECT_NE(findText(choose->getFont(), "." + choose->getWorlds()[5]), nullptr);
  EXPECT_EQ(findText(choose->getFont(), "." + choose->getWorlds()[3]), nullptr);
  // Rows 2 and 3 are empty: right from row 1 goes to PREV; left from BACK skips MORE.
  tap(&InputSnapshot::right);  // MORE -> BACK
  tap(&InputSnapshot::right);  // BACK -> row 0
  tap(&InputSnapshot::right);  // row 1
  tap(&InputSnapshot::right);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_PREV);
  // MORE is unusable on the last page, so right from PREV lands on BACK, and left from there must
  // skip MORE again to return to PREV.
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::left);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_PREV);
  tap(&InputSnapshot::action);
  EXPECT_EQ(choose->getPageStart(), 0);
}

TEST_F(ChooseTest, LongNamesShowEighteenCharacters) {
  addWorld("abcdefghijklmnopqrstuvwxy");
  scChoose* choose = openList();
  // The name has 25 letters and is cut after "r", the eighteenth. The leading dot is not counted,
  // so 19 characters are drawn.
  EXPECT_NE(findText(choose->getFont(), ".abcdefghijklmnopqr"), nullptr);
}

TEST_F(ChooseTest, DeletingTheSixthWorldSelectsTheNewLastOne) {
  addWorlds(6);
  scChoose* choose = openList();
  tap(&InputSnapshot::left);  // row 0 -> BACK
  tap(&InputSnapshot::left);  // MORE
  tap(&InputSnapshot::action);
  tap(&InputSnapshot::right);  // BACK
  tap(&InputSnapshot::right);  // row 0
  tap(&InputSnapshot::right);  // row 1: world 5
  const std::string doomed = choose->getWorlds()[5];
  tap(&InputSnapshot::action);
  ASSERT_EQ(choose->getPage(), scChoose::PAGE_ACTIONS);
  // The chosen index counts through the whole list, not the page: page start 4 plus row 1 gives 5.
  ASSERT_EQ(choose->getChosen(), 5);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);  // ERASE: CANCEL is selected
  ASSERT_EQ(choose->getPage(), scChoose::PAGE_DELETE);
  EXPECT_EQ(choose->getSelected(), 1);
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);  // DELETE
  EXPECT_FALSE(std::filesystem::exists(path("levels/" + doomed + ".dat")));
  EXPECT_EQ(choose->getWorlds().size(), 5u);
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_LIST);
  // World 4 is now the last and still belongs to the second page, so the page stays and row 0 is
  // selected. With row 1 kept, the selection would point past the end of the five worlds.
  EXPECT_EQ(choose->getPageStart(), 4);
  EXPECT_EQ(choose->getSelected(), 0);
}

TEST_F(ChooseTest, DeletingTheOnlyWorldLeavesBackSelected) {
  addWorld("castle");
  scChoose* choose = openList();
  tap(&InputSnapshot::action);  // row 0
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);  // ERASE
  tap(&InputSnapshot::right);   // CANCEL -> DELETE (wraps)
  tap(&InputSnapshot::action);
  EXPECT_TRUE(choose->getWorlds().empty());
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_LIST);
  EXPECT_EQ(choose->getSelected(), scChoose::ENTRY_BACK);
}

TEST_F(ChooseTest, CancelKeepsTheWorld) {
  addWorld("castle");
  scChoose* choose = openList();
  tap(&InputSnapshot::action);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);  // ERASE
  tap(&InputSnapshot::action);  // CANCEL
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_ACTIONS);
  // Cancelling goes back one page only, with ERASE still selected, so the world remains chosen.
  EXPECT_EQ(choose->getSelected(), 1);
  EXPECT_TRUE(std::filesystem::exists(path("levels/castle.dat")));
}

TEST_F(ChooseTest, StoryAndCustomWorldsNameTheSaveSlots) {
  addWorld("castle");
  // A name that neither choice produces, so the check after STORY can pass only if the chooser
  // sets it.
  game->setSaveDataName("other");
  open<scChoose>();
  tap(&InputSnapshot::action);  // STORY
  EXPECT_EQ(game->getSaveDataName(), "quorvant");
  EXPECT_NE(dynamic_cast<scSaves*>(current()), nullptr);

  scChoose* choose = openList();
  tap(&InputSnapshot::action);  // castle
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_ACTIONS);
  tap(&InputSnapshot::action);  // PLAY: the chooser is replaced and deleted
  EXPECT_EQ(game->getSaveDataName(), "castle");
  EXPECT_NE(dynamic_cast<scSaves*>(current()), nullptr);
}

TEST_F(ChooseTest, ClickOnAWorldRowChoosesIt) {
  addWorld("castle");
  // Parks the pointer away from the rows before the chooser opens, so that the later move onto a
  // row is a real movement.
  pointAt(5, 5);
  scChoose* choose = openList();
  // Rows are 16 pixels high and the first world is in text row 3, so y = 56 is the middle of its
  // strip, 48 to 63.
  pointAt(16 + 5, 3 * 16 + 8);
  frame();
  EXPECT_EQ(choose->getSelected(), 0);
  click();
  EXPECT_EQ(choose->getPage(), scChoose::PAGE_ACTIONS);
  EXPECT_EQ(choose->getChosen(), 0);
}

TEST_F(ChooseTest, BackOnTheTopPageOpensTheMainMenu) {
  open<scChoose>();
  // Left from STORY wraps round to BACK, the last entry.
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scMenu*>(current()), nullptr);
}
