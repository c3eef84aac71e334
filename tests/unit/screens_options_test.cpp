// Options screen: key names, re-binding through the last key press, video and audio switches.
#include "ScreenHarness.h"
#include "screens/KeyNames.h"
#include "screens/scMenu.h"
#include "screens/scOptions.h"

TEST(KeyNames, NamesEveryKeyCode) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "A"},        {23, "X"},       {25, "Z"},       {26, "0"},     {35, "9"},
               {36, "Escape"},  {45, "Menu"},    {46, "LBracket"}, {48, "SemiColon"},
               {56, "Hyphen"},  {57, "Space"},   {58, "Enter"},   {66, "Del"},   {67, "Plus"},
               {71, "Left"},    {74, "Down"},    {75, "Num0"},    {84, "Num9"},  {85, "F1"},
               {99, "F15"},     {100, "Pause"},  {101, "WAT!!!"}, {-1, "WAT!!!"}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetKeyName(static_cast<sf::Keyboard::Key>(c.code)), c.name) << "code " << c.code;
  }
}

class OptionsTest : public ScreenTest {
 protected:
  // From the list, opens page 1 + entry (VIDEO, AUDIO, CONTROLS) with the keyboard.
  scOptions* openPage(int entry) {
    scOptions* options = open<scOptions>();
    for (int i = 0; i < entry; ++i) tap(&InputSnapshot::right);
    tap(&InputSnapshot::action);
    return options;
  }
  void selectControl(int control) {
    for (int i = 0; i < control; ++i) tap(&InputSnapshot::right);
  }
};

TEST_F(OptionsTest, RebindingJumpToSpaceShowsItsNameEndingAtColumnTwenty) {
  scOptions* options = openPage(2);
  ASSERT_EQ(options->getPage(), scOptions::PAGE_CONTROLS);
  selectControl(2);
  tap(&InputSnapshot::action);
  EXPECT_EQ(options->getRebinding(), 2);
  frames(3);  // no key yet
  EXPECT_EQ(options->getRebinding(), 2);
  lastKeyPressed = 57;
  frame();
  EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, 57);
  EXPECT_EQ(options->getRebinding(), -1);
  frame();
  const DrawnText* name = findText(options->getFont(), "Space");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, 15 * 16 + 8);
  EXPECT_EQ(name->y, 6 * 16);
  EXPECT_EQ(name->color, 15);
}

TEST_F(OptionsTest, ActionKeyWhileRebindingStartsAgainAndTheSelectionStays) {
  scOptions* options = openPage(2);
  selectControl(3);
  tap(&InputSnapshot::action);
  ASSERT_EQ(options->getRebinding(), 3);
  EXPECT_NE(findText(options->getFont(), " ACTION"), nullptr);
  EXPECT_EQ(findText(options->getFont(), " ACTION")->color, 6);
  // The main loop records the press before the screen sees the menu button.
  lastKeyPressed = 23;
  input.action = true;
  frame();
  input.action = false;
  frame();
  EXPECT_EQ(options->getRebinding(), 3);
  tap(&InputSnapshot::right);
  EXPECT_EQ(options->getSelected(), 3);
  lastKeyPressed = 25;
  frame();
  EXPECT_EQ(GAMEOPTIONSSTRUCT::keyAction, 25);
}

TEST_F(OptionsTest, ControlsPageWrapsOverSixEntriesAndBackReturnsToTheList) {
  scOptions* options = openPage(2);
  tap(&InputSnapshot::left);
  EXPECT_EQ(options->getSelected(), 5);
  tap(&InputSnapshot::action);
  EXPECT_EQ(options->getPage(), scOptions::PAGE_LIST);
  EXPECT_EQ(options->getSelected(), 0);
}

TEST_F(OptionsTest, LeftFromTheFirstVideoModeReachesBack) {
  GAMEOPTIONSSTRUCT::graphicsMode = 0;
  scOptions* options = openPage(0);
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);
  EXPECT_EQ(options->getPage(), scOptions::PAGE_LIST);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 0);
}

TEST_F(OptionsTest, VideoModeEntryTurnsLimeWhileSelectedAndCurrent) {
  scOptions* options = openPage(0);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::graphicsMode, 1);
  EXPECT_EQ(options->getPage(), scOptions::PAGE_VIDEO);
  EXPECT_EQ(findText(options->getFont(), "RAND MOD")->color, 6);
  EXPECT_EQ(findText(options->getFont(), "NORMAL")->color, 12);
  tap(&InputSnapshot::right);
  EXPECT_EQ(findText(options->getFont(), "RAND MOD")->color, 5);
  EXPECT_EQ(findText(options->getFont(), "PALOMINE")->color, 15);
}

TEST_F(OptionsTest, AudioSwitchesToggleAndBackLeadsToTheMainMenu) {
  GAMEOPTIONSSTRUCT::soundEnabled = 1;
  GAMEOPTIONSSTRUCT::musicEnabled = 1;
  scOptions* options = openPage(1);
  tap(&InputSnapshot::action);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::soundEnabled, 0);
  EXPECT_NE(findText(options->getFont(), " SFX OFF"), nullptr);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::musicEnabled, 0);
  tap(&InputSnapshot::right);
  tap(&InputSnapshot::action);
  EXPECT_EQ(options->getPage(), scOptions::PAGE_LIST);
  tap(&InputSnapshot::left);
  tap(&InputSnapshot::action);
  EXPECT_NE(dynamic_cast<scMenu*>(current()), nullptr);
}

TEST_F(OptionsTest, ClickedEntryIsKeptAcrossFrames) {
  pointAt(5, 5);
  open<scOptions>();
  pointAt(8 * 16 + 20, 11 * 16 + 8);  // over BACK: selects it
  frame();
  pointAt(5, 5);
  frame();
  click();
  EXPECT_NE(dynamic_cast<scMenu*>(current()), nullptr);
}

// Keys as the main loop hands them over: held in the keyboard snapshot, the controls mapped from
// the bindings of the moment, and the key-press event in the first frame of the press.
class RebindingTest : public OptionsTest {
 protected:
  void keyDown(int code) {
    if (code >= 0) input.keys[code] = true;
    lastKeyPressed = code;
  }
  void keyUp(int code) {
    if (code >= 0) input.keys[code] = false;
  }
  void mappedFrames(int count) {
    for (int i = 0; i < count; ++i) {
      mapControlsFromKeys(input);
      frame();
    }
  }
  // A press held for five frames, then two frames released.
  void press(int code) {
    keyDown(code);
    mappedFrames(5);
    keyUp(code);
    mappedFrames(2);
  }
  // Opens the controls page and starts re-binding a control with the X key.
  scOptions* startRebinding(int control) {
    open<scOptions>();
    press(sf::Keyboard::Right);
    press(sf::Keyboard::Right);
    press(sf::Keyboard::X);
    auto* options = dynamic_cast<scOptions*>(current());
    for (int i = 0; i < control; ++i) press(sf::Keyboard::Right);
    press(sf::Keyboard::X);
    return options;
  }
};

TEST_F(RebindingTest, TheNewKeyIsHeldUntilReleasedAndThenActsAsBound) {
  const struct {
    int control;
    int key;
    int* binding;
    int selectedAfter, rebindingAfter;  // after the next press of the new key
  } cases[] = {// Right is then both RIGHT and ACTION: it moves to PAUSE and starts re-binding it.
               {3, sf::Keyboard::Right, &GAMEOPTIONSSTRUCT::keyAction, 4, 4},
               {0, sf::Keyboard::Z, &GAMEOPTIONSSTRUCT::keyLeft, 5, -1},
               {1, sf::Keyboard::Z, &GAMEOPTIONSSTRUCT::keyRight, 2, -1},
               // Return confirms in the menus, yet it can be bound; as the jump key it still
               // confirms there (jumping means nothing in a menu).
               {2, sf::Keyboard::Return, &GAMEOPTIONSSTRUCT::keyJump, 2, 2}};
  for (const auto& c : cases) {
    if (&c != cases) {  // every case starts from the default keys
      TearDown();
      SetUp();
    }
    scOptions* options = startRebinding(c.control);
    ASSERT_EQ(options->getRebinding(), c.control);
    press(c.key);
    EXPECT_EQ(*c.binding, c.key) << c.control;
    EXPECT_EQ(options->getRebinding(), -1) << c.control;
    EXPECT_EQ(options->getSelected(), c.control) << c.control;
    EXPECT_EQ(options->getPage(), scOptions::PAGE_CONTROLS);
    press(c.key);
    EXPECT_EQ(options->getSelected(), c.selectedAfter) << c.control;
    EXPECT_EQ(options->getRebinding(), c.rebindingAfter) << c.control;
  }
}

TEST_F(RebindingTest, KeysThatCannotBeBoundKeepItWaiting) {
  scOptions* options = startRebinding(2);
  press(-1);  // a key the window library does not know
  press(sf::Keyboard::F1);
  keyDown(sf::Keyboard::LAlt);  // Alt+Return toggles full screen
  mappedFrames(3);
  press(sf::Keyboard::Return);
  keyUp(sf::Keyboard::LAlt);
  mappedFrames(2);
  keyDown(sf::Keyboard::LControl);  // Ctrl+Q quits
  mappedFrames(3);
  press(sf::Keyboard::Q);
  keyUp(sf::Keyboard::LControl);
  mappedFrames(2);
  EXPECT_EQ(options->getRebinding(), 2);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, 73);

  press(sf::Keyboard::RAlt);  // alone, a modifier is a key like any other
  EXPECT_EQ(options->getRebinding(), -1);
  EXPECT_EQ(GAMEOPTIONSSTRUCT::keyJump, sf::Keyboard::RAlt);
}
