#pragma once
// The options screen: video mode, sound and music switches, and re-binding the five controls.
#include <string>

#include "app/cScreen.h"
#include "screens/MenuControls.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class GLtexture;

class scOptions : public cScreen {
 public:
  enum Page { PAGE_LIST = 0, PAGE_VIDEO = 1, PAGE_AUDIO = 2, PAGE_CONTROLS = 3 };

  explicit scOptions(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "options"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  int getPage() const { return page; }
  int getSelected() const { return selected; }
  // The control being re-bound (0 left ... 4 pause), -1 when none.
  int getRebinding() const { return rebinding; }
  const SheetFont& getFont() const { return font; }

 private:
  void runList();
  void runVideo();
  void runAudio();
  void runControls();
  bool drawText(const std::string& text, int column, int row, int color);
  void hover(bool hit, int entry);
  void moveSelection(int count);
  bool confirmed() const;
  void openPage(int newPage);
  void takeKeyForBinding();

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  SheetFont font;
  MenuControls controls;
  int page = PAGE_LIST;
  int selected = 0;
  int clicked = -1;
  int rebinding = -1;
  int pendingModifier = -1;  // Alt or Control pressed while re-binding, not yet released
};
