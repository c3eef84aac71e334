#pragma once
// The save-slot screen: the four slots of the world being played, with continue, new game and
// erase (after a confirmation).
#include <string>

#include "app/cScreen.h"
#include "screens/MenuControls.h"
#include "screens/SaveSlotSummary.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class GLtexture;
class Sprite;

class scSaves : public cScreen {
 public:
  static constexpr int SLOT_COUNT = 4;
  enum Page { PAGE_SLOTS = 0, PAGE_ACTIONS = 1, PAGE_ERASE = 2 };

  explicit scSaves(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "saves"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  // Reads the summary of every slot of the current world from its file.
  void refreshSaveList();
  // Overwrites slot file id (1 to 4) with the single byte 42, so it reads as empty.
  // False (and told on the slot page) when the slot file could not be written.
  bool eraseSaveFile(int id);

  int getPage() const { return page; }
  int getSelected() const { return selected; }
  int getChosen() const { return chosen; }
  const SlotSummary& getSlot(int i) const { return slots[i]; }
  const SheetFont& getFont() const { return font; }

 private:
  void runSlotPage();
  void runActionPage();
  void runErasePage();
  void drawSlots(bool withPointer);
  // Draws a slot's summary row; true when the pointer lies on the row.
  bool drawSavedGame(int column, int row, const SlotSummary& slot, bool isSelected);
  bool drawText(const std::string& text, int column, int row, int color);
  // Makes `entry` the clicked entry when hit, and the selection too when the pointer moved.
  void hover(bool hit, int entry);
  bool confirmed() const;

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  SheetFont font;
  MenuControls controls;
  Sprite* sprPlayer = nullptr;
  Sprite* sprPowerupHP = nullptr;
  Sprite* sprPowerupJump = nullptr;
  Sprite* sprPowerupShot = nullptr;
  Sprite* sprPowerupFire = nullptr;
  Sprite* sprPowerupXRay = nullptr;
  int page = PAGE_SLOTS;
  int selected = 0;
  int clicked = -1;
  int chosen = -1;
  int eraseFailedFrames = 0;
  SlotSummary slots[SLOT_COUNT];
};
