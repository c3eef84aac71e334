#pragma once
// The world chooser: the story world or a custom world from the data folder's "levels", with
// pages of four names and deletion after a confirmation. Hands on to the save-slot screen.
#include <string>
#include <vector>

#include "app/cScreen.h"
#include "screens/MenuControls.h"
#include "screens/SheetFont.h"
#include "world/TileManager.h"

class GLtexture;

class scChoose : public cScreen {
 public:
  enum Page { PAGE_TOP = 0, PAGE_LIST = 1, PAGE_ACTIONS = 2, PAGE_DELETE = 3 };
  // Selection indices of the list page besides its rows 0 to 3.
  enum { ENTRY_PREV = 4, ENTRY_MORE = 5, ENTRY_BACK = 6 };
  static constexpr int ROWS_PER_PAGE = 4;

  explicit scChoose(Game* game);

  void start() override;
  void run() override;
  void end() override;
  std::string getName() override { return "choose"; }
  void onContextLoss() override;
  std::string traceExtra() override;

  // Back to the top page with a fresh list of world names.
  void reload();
  // Deletes the level file of the world at index; errors are ignored.
  void eraseLevel(int index);

  int getPage() const { return page; }
  int getSelected() const { return selected; }
  int getPageStart() const { return pageStart; }
  int getChosen() const { return chosen; }
  const std::vector<std::string>& getWorlds() const { return worlds; }
  const SheetFont& getFont() const { return font; }

 private:
  void runTop();
  void runList();
  void runActions();
  void runDelete();
  void drawRows(bool withPointer);
  bool drawText(const std::string& text, int column, int row, int color);
  bool drawLevel(int index, int column, int row, bool isSelected);
  void hover(bool hit, int entry);
  bool confirmed() const;
  bool hasPrevPage() const;
  bool hasNextPage() const;
  bool listEntryUsable(int entry) const;
  void stepListSelection(int direction);
  void openList();

  GLtexture* sheet = nullptr;
  TILEMANAGER tiles;
  SheetFont font;
  MenuControls controls;
  std::vector<std::string> worlds;
  int page = PAGE_TOP;
  int pageStart = 0;
  int chosen = -1;
  int selected = 0;
  int clicked = -1;
};
