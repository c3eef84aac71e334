#pragma once
// The startup screen: the maker's logo revealed from the left to its own music, then the story.
#include <string>

#include "app/cScreen.h"
#include "world/TileManager.h"

class BGM;
class GLtexture;
class Sprite;

extern BGM* bgmStartup;

class scStartup : public cScreen {
 public:
  // The frame at which the story screen takes over.
  static constexpr int STORY_FRAME = 115;

  explicit scStartup(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "startup"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  int getFrame() const { return frame; }
  // The logo's shown source width in pixels (its drawn width is twice that).
  int getRevealWidth() const { return revealWidth; }

 private:
  void reveal(int n);

  GLtexture* logo = nullptr;
  Sprite* logoSprite = nullptr;
  TILEMANAGER tiles;
  int frame = 0;
  int musicDelay = 15;
  int revealWidth = 1;
};

// The logo's source width at frame n of the reveal, or 0 when frame n changes nothing.
int startupRevealWidth(int n);
