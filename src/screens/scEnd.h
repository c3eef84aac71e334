#pragma once
// The ending: a huge face comes down and swallows a stream of morsels and at last the hero,
// "YOU LOSE" blinks, then nine pages of text with the play time and the deaths read from the
// saved game; after the last page a new game screen starts.
#include <string>

#include "app/cScreen.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class BGM;
class GLtexture;
class Sprite;

class scEnd : public cScreen {
 public:
  static constexpr int ITEM_COUNT = 13;
  static constexpr int HERO_ITEM = 12;
  // The first frame at which the action key leaves the swallowing.
  static constexpr int FIRST_SKIP_FRAME = 636;

  explicit scEnd(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "end"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  // Reads the play time and the deaths from the saved game of the slot in play.
  void loadEndGameStats();
  void drawText(const std::string& text, float x, int row, unsigned char color);
  void renderSprite(Sprite* sprite, float x, float y, unsigned char color);

  int getPage() const { return page; }
  int getClock() const { return clock; }
  float getDescent() const { return descent; }
  int getChomp() const { return chomp; }
  int getChompColor() const { return chompColor; }
  bool wasItemDrawn(int k) const { return itemDrawn[k]; }
  int getPlayTime() const { return playTimeSeconds; }
  int getDeaths() const { return deaths; }
  const SheetFont& getFont() const { return font; }

 private:
  void runSwallowing();
  void runTextPage();

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  Sprite* face = nullptr;
  Sprite* jaw = nullptr;
  Sprite* morsel = nullptr;
  Sprite* heroA = nullptr;
  Sprite* heroB = nullptr;
  Sprite* chompPicture[3] = {};
  SheetFont font;
  BGM* music = nullptr;

  int page = 0;
  int clock = 0;
  float descent = 216;
  int chomp = -5;
  int chompColor = 0;
  int step = 0;
  bool itemDrawn[ITEM_COUNT] = {};
  bool keyNow = true;
  bool keyLast = true;
  bool pressed = false;
  int playTimeSeconds = 0;
  int deaths = 0;
};

// The play time as the ending shows it: "1H 2M 5S", "1M 1S", "59S".
std::string formatPlayTime(int seconds);
