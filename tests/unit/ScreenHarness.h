#pragma once
// Runs menu and story screens headless: a fresh data folder, an engine without a window and one
// scripted input snapshot per frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/PCmain.h"
#include "app/cScreen.h"
#include "platform/OSX.h"
#include "screens/SheetFont.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = std::filesystem::path(QV_TEST_TMP) / "screens" /
              (std::string(info->test_suite_name()) + "." + info->name());
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    setDocumentFolderOverride(dataDir.string());
    eng.start(720, 432, 3, nullptr, "Quorvant");
    game = eng.getGame();
    game->setSaveDataName("quorvant");  // as Game::start does
    GAMEOPTIONSSTRUCT::graphicsMode = 0;
    GAMEOPTIONSSTRUCT::keyLeft = 71;
    GAMEOPTIONSSTRUCT::keyRight = 72;
    GAMEOPTIONSSTRUCT::keyJump = 73;
    GAMEOPTIONSSTRUCT::keyAction = 23;
    GAMEOPTIONSSTRUCT::keyPause = 36;
    PROGRAM_STATE = STATE_ENGINE;
    lastKeyPressed = 101;
    input = InputSnapshot();
    setCurrentInput(input);
  }

  void TearDown() override {
    game->end();
    eng.end();
    setDocumentFolderOverride("");
  }

  // Makes the screen current and runs its first frame (start, then run) with the held input.
  template <class Screen>
  Screen* open() {
    auto* screen = new Screen(game);
    game->setCurrentScreen(screen);
    frame();
    return screen;
  }

  // One frame with the input as it now stands.
  void frame() {
    setCurrentInput(input);
    game->update();
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) frame();
  }

  // A key press: one frame down, one frame up.
  void tap(bool InputSnapshot::*key) {
    input.*key = true;
    frame();
    input.*key = false;
    frame();
  }

  // A key of the keyboard held for five frames, then released for two, with the five controls
  // mapped from the bindings as the main loop maps them.
  void pressKey(int code) {
    input.keys[code] = true;
    mapControlsFromKeys(input);
    frames(5);
    input.keys[code] = false;
    mapControlsFromKeys(input);
    frames(2);
  }

  // Puts the pointer on a logical point (two window pixels per unit).
  void pointAt(int x, int y) {
    input.mouseX = 2 * x;
    input.mouseY = 2 * y;
  }
  // A left click: button down for one frame, then up.
  void click() { tap(&InputSnapshot::mouseLeft); }

  cScreen* current() { return game->getCurrentScreen(); }
  std::string path(const std::string& relative) {
    return DocumentResource("Quorvant Data/" + relative);
  }

  std::filesystem::path dataDir;
  Game* game = nullptr;
  InputSnapshot input;
};

// The first piece of text drawn with exactly this content, or nullptr.
inline const DrawnText* findText(const SheetFont& font, const std::string& text) {
  for (const DrawnText& drawn : font.log()) {
    if (drawn.text == text) return &drawn;
  }
  return nullptr;
}
