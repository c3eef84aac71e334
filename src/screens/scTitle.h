#pragma once
// The title screen: the hero in the landing scene, the name spelled letter by letter and the
// blinking prompt. The action key opens the main menu; when the title music has played out the
// attract sequence starts again with the startup screen.
#include <string>

#include "app/cScreen.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class BGM;
class GLtexture;
class Sprite;

extern BGM* bgmTitle;

class scTitle : public cScreen {
 public:
  explicit scTitle(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "title"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  int getLetterTimer() const { return letterTimer; }
  int getCountdown() const { return countdown; }
  int getHeroCounter() const { return heroCounter; }
  const SheetFont& getLargeFont() const { return largeFont; }
  const SheetFont& getSmallFont() const { return smallFont; }

 private:
  void drawHero();
  void drawScene();
  void drawName();
  void drawPrompt();

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  SheetFont smallFont;
  SheetFont largeFont;
  Sprite* star1 = nullptr;
  Sprite* star2 = nullptr;
  Sprite* star3 = nullptr;
  Sprite* ground = nullptr;
  Sprite* lander = nullptr;
  Sprite* heroA = nullptr;
  Sprite* heroB = nullptr;
  int letterTimer = 0;
  int heroCounter = 0;
  int countdown = 0;
  bool lastMenuButton = true;
};

// Frames the title screen waits before the startup screen: the music's length plus 15.
int titleCountdownFrames(int musicMilliseconds);

// Whether "PRESS X TO START" shows at letter timer t: it blinks 20 frames on, 20 off, and only
// while the action key is X, the key it names.
bool titlePromptShown(int letterTimer, int keyAction);
