/*
 * Declares a screen that keeps one selected index between frames and passes it to activate();
 * start() has to come before run(), because it loads the sheet and builds the font used for
 * drawing.
 */
#pragma once
// The main menu: PLAY (world chooser), EDITOR, OPTIONS and BACK (title screen).
#include <string>

#include "app/cScreen.h"
#include "screens/MenuControls.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class GLtexture;

class scMenu : public cScreen {
 public:
  explicit scMenu(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "menu"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  int getSelected() const { return selected; }
  const SheetFont& getFont() const { return font; }

 private:
  void activate(int entry);

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  SheetFont font;
  MenuControls controls;
  int selected = 0;
  // Stays -1 when this frame has no click on an entry.
  int clicked = -1;
};
