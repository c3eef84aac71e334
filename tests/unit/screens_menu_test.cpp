// Main menu: keyboard wrap-around, Up, Down and Return beside the configured keys, hover that
// selects only when the pointer moves, clicks, the held key on arrival and the editor entry.
#include <filesystem>

#include <SFML/Window/Keyboard.hpp>

#include "ScreenHarness.h"
#include "screens/scChoose.h"
#include "screens/scMenu.h"
#include "screens/scOptions.h"
#include "screens/scTitle.h"

using MenuTest = ScreenTest;

// Logical y of the middle of a menu row.
int rowY(int row) { return row * 16 + 8; }

TEST_F(MenuTest, KeysWrapAroundTheFourEntries) {
  scMenu* menu = open<scMenu>();
  for (int i = 0; i < 4; ++i) tap(&InputSnapshot::right);
  EXPECT_EQ(menu->getSelected(), 0);
  tap(&InputSnapshot::left);
  EXPECT_EQ(menu->getSelected(), 3);
}

TEST_F(MenuTest, UpDownAndReturnWorkBesideTheConfiguredKeys) {
  scMenu* menu = open<scMenu>();
  pressKey(sf::Keyboard::Down);
  pressKey(sf::Keyboard::Down);
  pressKey(sf::Keyboard::Up);
  pressKey(sf::Keyboard::Down);
  EXPECT_EQ(menu->getSelected(), 2);
  pressKey(sf::Keyboard::Return);
  EXPECT_NE(dynamic_cast<scOptions*>(current()), nullptr);
}

TEST_F(MenuTest, AKeyBoundToAControlKeepsItsMeaningInTheMenus) {
  GAMEOPTIONSSTRUCT::keyAction = sf::Keyboard::Up;
  GAMEOPTIONSSTRUCT::keyLeft = sf::Keyboard::Return;
  scMenu* menu = open<scMenu>();
  pressKey(sf::Keyboard::Return);  // left: from PLAY round to BACK, and no confirm
  EXPECT_EQ(menu->getSelected(), 3);
  EXPECT_EQ(current(), menu);
  pressKey(sf::Keyboard::Down);
  EXPECT_EQ(menu->getSelected(), 0);
  // Up is the action key: it confirms PLAY and does not move.
  input.keys[sf::Keyboard::Up] = true;
  mapControlsFromKeys(input);
  frame();
  EXPECT_EQ(menu->getSelected(), 0);
  EXPECT_NE(dynamic_cast<scChoose*>(current()), nullptr);
}

TEST_F(MenuTest, DrawsTheSelectedEntryIndentedAndWhite) {
  scMenu* menu = open<scMenu>();
  frame();
  const DrawnText* play = findText(menu->getFont(), " PLAY");
  const DrawnText* editor = findText(menu->getFont(), "EDITOR");
  ASSERT_TRUE(play && editor);
  EXPECT_EQ(play->x, 136);
  EXPECT_EQ(play->y, 80);
  EXPECT_EQ(play->color, 15);
  EXPECT_EQ(editor->color, 12);
}

TEST_F(MenuTest, HoverSelectsOnlyWhenThePointerMoves) {
  pointAt(10, 10);
  scMenu* menu = open<scMenu>();
  pointAt(150, rowY(9));  // onto OPTIONS
  frame();
  EXPECT_EQ(menu->getSelected(), 2);
  tap(&InputSnapshot::right);  // the pointer rests on OPTIONS
  EXPECT_EQ(menu->getSelected(), 3);
  frames(3);
  EXPECT_EQ(menu->getSelected(), 3);
  pointAt(151, rowY(9));
  frame();
  EXPECT_EQ(menu->getSelected(), 2);
}

TEST_F(MenuTest, ClickOnEmptySpaceDoesNothingAndOnAnEntryActsAtOnce) {
  pointAt(10, 10);
  scMenu* menu = open<scMenu>();
  click();
  EXPECT_EQ(current(), menu);
  pointAt(150, rowY(9));
  click();
  EXPECT_NE(dynamic_cast<scOptions*>(current()), nullptr);
}

TEST_F(MenuTest, SelectedEntryStripStartsAtItsLeadingSpace) {
  pointAt(0, 0);
  scMenu* menu = open<scMenu>();
  // "EDITOR" unselected spans 136 to 231; selected, " EDITOR" spans 136 to 247.
  pointAt(240, rowY(7));
  click();
  EXPECT_EQ(current(), menu);
  EXPECT_EQ(menu->getSelected(), 0);
  tap(&InputSnapshot::right);
  click();
  EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR);
}

TEST_F(MenuTest, ActionHeldOnArrivalWaitsForRelease) {
  input.action = true;
  scMenu* menu = open<scMenu>();
  frames(5);
  EXPECT_EQ(current(), menu);
  input.action = false;
  frame();
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scChoose*>(current()), nullptr);
}

TEST_F(MenuTest, EditorEntrySavesTheSettingsFirst) {
  const std::filesystem::path settings = path("game.settings");
  std::filesystem::remove(settings);
  open<scMenu>();
  GAMEOPTIONSSTRUCT::keyJump = 57;
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);
  EXPECT_EQ(PROGRAM_STATE, STATE_EDITOR);
  ASSERT_TRUE(std::filesystem::exists(settings));
  GAMEOPTIONSSTRUCT::keyJump = 73;
  Engine::loadSettings();
  EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, 57);
}

TEST_F(MenuTest, BackOpensTheTitle) {
  open<scMenu>();
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scTitle*>(current()), nullptr);
}
