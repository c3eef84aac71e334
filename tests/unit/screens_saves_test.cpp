// Save-slot screen: summaries read from the slot files, the pages' flow, the kept clicked entry
// and erasing a slot.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "SaveFixtures.h"
#include "ScreenHarness.h"
#include "gameplay/scLevel.h"
#include "screens/SaveSlotSummary.h"
#include "screens/scChoose.h"
#include "screens/scSaves.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {

// Builds a save from plain numbers. The respawn state is written each time, the live state only
// when full is true; otherwise a null pointer is passed and maxHP and powerups have no effect. The
// leading :: is needed because this function hides the fixture of the same name inside the
// namespace.
void writeSave(const std::string& file, int maxHPBackup, unsigned char powerupsBackup,
               bool full = false, int maxHP = 0, unsigned char powerups = 0) {
  const SerializedBuffer live = liveState(maxHP, powerups);
  ::writeSave(file, respawnState(maxHPBackup, powerupsBackup), full ? &live : nullptr);
}

// Replaces the file's whole content. Binary mode keeps each byte as given, and the temporary
// stream closes at the end of the statement, so the file is complete before a screen reads it.
void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// Reads through stream buffer iterators, which skip no whitespace, so two results can be compared
// byte for byte. A file that cannot be opened gives an empty string.
std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

class SavesTest : public ScreenTest {
 protected:
  // Takes the number used in the file name, 1 to 4, while the screen and SAVEDGAMESLOT count from
  // 0: slotFile(2) belongs to getSlot(1).
  std::string slotFile(int id) { return path("saves/quorvant_slot" + std::to_string(id) + ".sav"); }
};

TEST_F(SavesTest, SummariesReadFromTheSlotFiles) {
  writeSave(slotFile(1), 11, 5);
  // The respawn and live values differ in both fields, so reading either one from the wrong state
  // shows up. The 3 hit points between 11 and 14 move the count from X2 to X3.
  writeSave(slotFile(2), 5, 0, true, 14, 8);
  writeBytes(slotFile(3), "*");  // an erased slot: the single byte 42
  writeBytes(path("saves/other.sav"), std::string(4, '\0'));
  const struct {
    std::string file;
    bool exists;
    const char* text;
    unsigned char powerups;
  } cases[] = {
      {slotFile(1), true, "X2", 5},        // save point: the respawn values
      {slotFile(2), true, "X3", 8},        // full save: the live values win
      {slotFile(3), false, "X---", 0},
      {path("saves/other.sav"), false, "X---", 0},  // no check value
      {slotFile(4), false, "X---", 0},     // missing
  };
  for (const auto& c : cases) {
    const SlotSummary slot = readSlotSummary(c.file);
    EXPECT_EQ(slot.exists, c.exists) << c.file;
    EXPECT_EQ(slotCountText(slot), c.text) << c.file;
    EXPECT_EQ(slot.powerups, c.powerups) << c.file;
  }
}

TEST_F(SavesTest, RowColoursLightTheOwnedPowerups) {
  SlotSummary slot;
  slot.exists = true;
  slot.maxHP = 11;
  // 5 is binary 101, so bits 0 and 2 are set: entries 0 and 2 take the owned colour, 14 when
  // selected and 13 when not, while entries 1 and 3 take 11 or 12.
  slot.powerups = 5;  // jump and fire
  const SlotRowColors selected = slotRowColors(slot, true);
  EXPECT_EQ(selected.player, 7);
  EXPECT_EQ(selected.hitPoints, 14);
  EXPECT_EQ(selected.text, 15);
  EXPECT_EQ(selected.powerup[0], 14);
  EXPECT_EQ(selected.powerup[1], 11);
  EXPECT_EQ(selected.powerup[2], 14);
  EXPECT_EQ(selected.powerup[3], 11);
  const SlotRowColors plain = slotRowColors(slot, false);
  EXPECT_EQ(plain.player, 10);
  EXPECT_EQ(plain.powerup[0], 13);
  EXPECT_EQ(plain.powerup[1], 12);
  // A default summary does not exist, so the player icon also falls back to 12, where an existing
  // unselected slot has 10.
  const SlotRowColors empty = slotRowColors(SlotSummary(), false);
  EXPECT_EQ(empty.player, 12);
  EXPECT_EQ(empty.powerup[0], 12);
  EXPECT_EQ(empty.hitPoints, 12);
}

TEST_F(SavesTest, DrawsTheSummaryTextBesideTheIcons) {
  writeSave(slotFile(2), 11, 5);
  scSaves* saves = open<scSaves>();
  const DrawnText* text = findText(saves->getFont(), "X2");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->x, 4 * 16 + 4);
  EXPECT_EQ(text->y, 5 * 16);
  // The screen opens with slot 1 selected, so slot 2 is drawn in the unselected text colour.
  EXPECT_EQ(text->color, 12);
  ASSERT_NE(findText(saves->getFont(), "X---"), nullptr);
}

TEST_F(SavesTest, PlayOnAnErasedSlotStartsANewGameInIt) {
  writeBytes(slotFile(2), "*");
  scSaves* saves = open<scSaves>();
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);
  EXPECT_EQ(saves->getPage(), scSaves::PAGE_ACTIONS);
  EXPECT_EQ(SAVEDGAMESLOT, 1u);
  // Set to the opposite of the expected value, so the check proves that PLAY wrote it: 1 begins a
  // new game, 0 loads the save.
  SAVEDGAMESTATS = 0;
  input.action = true;  // checked before the level screen starts and takes the value over
  frame();
  EXPECT_EQ(SAVEDGAMESTATS, 1);
  EXPECT_NE(dynamic_cast<scLevel*>(current()), nullptr);
}

TEST_F(SavesTest, PlayOnASavedSlotLoadsIt) {
  writeSave(slotFile(1), 8, 1);
  open<scSaves>();
  tap(&InputSnapshot::action);
  SAVEDGAMESTATS = 1;
  // Pressed for a single frame instead of tapped, so the value is read before the level screen can
  // change it. The earlier tap has already released the key, which makes this a fresh press.
  input.action = true;
  frame();
  EXPECT_EQ(SAVEDGAMESTATS, 0);
  EXPECT_EQ(SAVEDGAMESLOT, 0u);
  EXPECT_NE(dynamic_cast<scLevel*>(current()), nullptr);
}

TEST_F(SavesTest, KeysWrapOverTheSlotsAndBack) {
  scSaves* saves = open<scSaves>();
  tap(&InputSnapshot::left);
  // The four slots are entries 0 to 3 and BACK is entry 4, so left from the first slot wraps to 4.
  EXPECT_EQ(saves->getSelected(), 4);
  tap(&InputSnapshot::right);
  EXPECT_EQ(saves->getSelected(), 0);
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);  // BACK leads to the world chooser
  EXPECT_NE(dynamic_cast<scChoose*>(current()), nullptr);
}

TEST_F(SavesTest, ThePointerLeavesItsEntryClickedUntilItRestsOnAnother) {
  pointAt(5, 5);
  open<scSaves>();
  pointAt(17 * 16 + 10, 12 * 16 + 8);  // over BACK
  frame();
  pointAt(5, 5);  // off every entry
  frame();
  // The pointer is over no entry now, yet the click still acts on BACK, the last entry it rested
  // on.
  click();
  EXPECT_NE(dynamic_cast<scChoose*>(current()), nullptr);
}

TEST_F(SavesTest, ErasingSlotTwoWritesOnlyItsFile) {
  // Gives the slots 8, 11, 14 and 17 hit points, so no two files are alike and a write to the
  // wrong slot cannot go unnoticed in the compared files.
  for (int id = 1; id <= 4; ++id) writeSave(slotFile(id), 5 + 3 * id, 1);
  const std::string before1 = readBytes(slotFile(1));
  const std::string before3 = readBytes(slotFile(3));
  scSaves* saves = open<scSaves>();
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);   // slot 2
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);   // ERASE
  ASSERT_EQ(saves->getPage(), scSaves::PAGE_ERASE);
  // The erase question opens with YES selected, unlike the chooser's delete question, which opens
  // on CANCEL.
  tap(&InputSnapshot::action);   // YES
  // Erasing keeps the file and replaces its content with the one-byte marker, which the summary
  // reads as an empty slot.
  EXPECT_EQ(readBytes(slotFile(2)), "*");
  EXPECT_EQ(readBytes(slotFile(1)), before1);
  EXPECT_EQ(readBytes(slotFile(3)), before3);
  EXPECT_EQ(saves->getPage(), scSaves::PAGE_SLOTS);
  EXPECT_EQ(saves->getSelected(), 1);
  // The screen's own summary must change along with the file, or the erased slot would still be
  // offered as a saved game.
  EXPECT_FALSE(saves->getSlot(1).exists);
  EXPECT_TRUE(saves->getSlot(0).exists);
}

TEST_F(SavesTest, NoAndBackReturnToTheChosenSlot) {
  writeSave(slotFile(3), 8, 1);
  scSaves* saves = open<scSaves>();
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);   // slot 3
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);   // ERASE
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);   // NO
  // NO returns straight to the slot list, not to the actions page, and selects the slot that was
  // chosen.
  EXPECT_EQ(saves->getPage(), scSaves::PAGE_SLOTS);
  EXPECT_EQ(saves->getSelected(), 2);
  EXPECT_TRUE(readSlotSummary(slotFile(3)).exists);
  tap(&InputSnapshot::action);   // slot 3 again
  // Left from PLAY, the first action, wraps to BACK.
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);   // BACK
  EXPECT_EQ(saves->getPage(), scSaves::PAGE_SLOTS);
  EXPECT_EQ(saves->getSelected(), 2);
  // Back on the list no slot is chosen, which -1 stands for, although the selection stays on entry
  // 2.
  EXPECT_EQ(saves->getChosen(), -1);
}

TEST_F(SavesTest, ShowsTheSlotsOfTheChosenWorld) {
  // The world's name is part of the slot file names, so it is set before the screen opens and
  // reads its summaries.
  game->setSaveDataName("castle");
  writeSave(path("saves/castle_slot4.sav"), 14, 0);
  scSaves* saves = open<scSaves>();
  EXPECT_TRUE(saves->getSlot(3).exists);
  EXPECT_FALSE(saves->getSlot(0).exists);
}
