#pragma once
// The game drawn in a real window (under Xvfb) for picture tests: opens the window at twice the
// logical size, starts the engine in it with music and sound off, and reads the drawn frame back.
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/PCmain.h"
#include "app/RunOptions.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "media/GLtexture.h"

namespace capture {

constexpr unsigned kWidth = 720;
constexpr unsigned kHeight = 432;

// Builds and opens the window, starts the engine in it and readies the drawing state the main
// loop sets up. Returns the engine's game.
inline Game* startWindowedGame() {
  buildAppWindow();
  eng.start(kWidth, kHeight, 3, &App, "Quorvant");
  Game* game = eng.getGame();
  game->setSaveDataName("quorvant");
  GAMEOPTIONSSTRUCT::graphicsMode = 0;
  GAMEOPTIONSSTRUCT::musicEnabled = 0;
  GAMEOPTIONSSTRUCT::soundEnabled = 0;
  glViewport(0, 0, kWidth, kHeight);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  game->initOverlay();
  return game;
}

// Closes the window; later code runs as without one.
inline void closeWindow() {
  App.close();
  setHasWindow(false);
}

// A windowed game playing in a fresh data folder of its own (emptied first), in the game state,
// for the tests that draw rooms of a world.
inline Game* startWindowedGameIn(const std::filesystem::path& dataDir) {
  std::filesystem::remove_all(dataDir);
  std::filesystem::create_directories(dataDir);
  setDocumentFolderOverride(dataDir.string());
  Game* game = startWindowedGame();
  PROGRAM_STATE = STATE_ENGINE;
  return game;
}

// Ends what startWindowedGameIn began and puts the run's settings back.
inline void endWindowedGame(Game* game) {
  game->end();
  eng.end();
  closeWindow();
  setDocumentFolderOverride("");
  runOptions.playFile.clear();
  setCurrentInput(InputSnapshot());
}

// A fixture for the tests that draw rooms of a world: a windowed game in a fresh data folder
// QV_TEST_TMP/FOLDER, ended after each test; skipped without a display.
class WindowedWorldTest : public ::testing::Test {
 protected:
  explicit WindowedWorldTest(const char* folder) : folder_(folder) {}
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (run under xvfb-run)";
    dataDir = std::filesystem::path(QV_TEST_TMP) / folder_;
    game = startWindowedGameIn(dataDir);
  }
  void TearDown() override {
    if (game) endWindowedGame(game);
  }

  std::filesystem::path dataDir;
  Game* game = nullptr;

 private:
  const char* folder_;
};

// The frame last drawn, top row first, fully opaque.
inline sf::Image grabFrame() {
  std::vector<sf::Uint8> rows(kWidth * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // OpenGL's rows run bottom-up.
  std::vector<sf::Uint8> flipped(rows.size());
  for (unsigned y = 0; y < kHeight; ++y)
    std::copy_n(&rows[(kHeight - 1 - y) * kWidth * 4], kWidth * 4, &flipped[y * kWidth * 4]);
  for (unsigned i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  sf::Image image;
  image.create(kWidth, kHeight, flipped.data());
  return image;
}

// Draws `frames` frames of the running level with the hero set down at (x, y) each frame, every
// powerup held and `hp` hit points, the pauses and dialogs of pick-ups cleared, so the picture
// shows the room as a player standing there sees it. Returns the last frame.
inline sf::Image drawLevelWithHeroAt(scLevel* level, float x, float y, int frames, unsigned hp) {
  for (int frame = 0; frame < frames; ++frame) {
    if (!level->player || level->player->getDestroyed()) level->resetWorldDueToPlayerDeath();
    level->powerups = 0x1F;
    level->playerHP = level->playerMaxHP = hp;
    level->player->setPosition(x, y);
    setCurrentInput(InputSnapshot());
    eng.render();
    level->powerupTimer = 0;
    for (auto& lines : level->dialogLines) lines = {};
  }
  glFinish();
  return grabFrame();
}

}  // namespace capture
