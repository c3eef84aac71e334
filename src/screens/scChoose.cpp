/*
 * Runs the world selection screen as a state machine of four pages: the top entries, a paged list
 * of custom worlds, the actions for one world and the question before deleting it. start() loads
 * the sheet and font and lists the world files; run() then polls the input, lets the current page
 * draw and react, and remembers the keys. The pages share `selected`, whose meaning depends on the
 * page, so a page change has to set it as well. `chosen` keeps the world's index while the actions
 * and the delete question are open.
 */
#include "screens/scChoose.h"

#include "gameplay/SavedGameFormat.h"

#include <cstdio>

#include "app/Engine.h"
#include "app/Game.h"
#include "media/Sprite.h"
#include "platform/Directories.h"
#include "platform/OSX.h"
#include "screens/MenuText.h"
#include "screens/ScreenKit.h"
#include "screens/scMenu.h"
#include "screens/scSaves.h"

namespace {

constexpr int kChooseLoadingID = 75;
constexpr float kPenOffset = 8;
constexpr int kShownNameLength = 18;
// Hover strips of world names are 24 units per character of the whole name.
constexpr int kNameHitAdvance = 24;
const char* const kBuiltInWorld = "quorvant";
const char* const kLevelsFolder = "Quorvant Data/levels";

int entryColor(bool isSelected) { return isSelected ? pal::White : pal::DarkGray; }
// PREV and MORE are shown red while there is no page to go to.
int pagerColor(bool usable, bool isSelected) {
  if (usable) return entryColor(isSelected);
  return isSelected ? pal::Red : pal::DarkRed;
}

struct Entry {
  const char* text;
  int column;
  int row;
};
// An entry's position in its table is its selection number. The loops, the wrap counts (3, 3 and
// 2) and the branches on `selected` rely on it, so change them together.
constexpr Entry kTopEntries[] = {{"STORY", 8, 5}, {"CUSTOM", 8, 7}, {"BACK", 8, 9}};
constexpr Entry kActionEntries[] = {{"PLAY", 1, 12}, {"ERASE", 8, 12}, {"BACK", 16, 12}};
constexpr Entry kDeleteEntries[] = {{"DELETE", 1, 12}, {"CANCEL", 15, 12}};

int listRow(int k) { return 3 + 2 * k; }

}  // namespace

scChoose::scChoose(Game* game) : cScreen(game) {}

void scChoose::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(16, 16);
  // Set before any sprite is made, because end() clears the sprites by this id.
  Sprite::staticSetSpriteLoadingID(kChooseLoadingID);
  sheet = loadSheet(engine, &tiles);
  // Needs the tile manager that loadSheet() has just given the engine. With 38 glyphs, '*' and '-'
  // have none and are drawn with the fallback.
  font.build(engine, sheet, 38);
  font.setFallback(engine->createSpriteFromTileRect(sheet, 16, 1, 1, 1, 0, 0));
  reload();
  // reload() points an empty list at BACK, an entry of the list page; the top page opens on
  // STORY, so that the action key has an entry to act on.
  selected = 0;
}

void scChoose::reload() {
  page = PAGE_TOP;
  pageStart = 0;
  chosen = -1;
  clicked = -1;
  controls.reset(game);
  worlds.clear();
  std::vector<std::string> names;
  DirectoryListFilesInto(DocumentResource(kLevelsFolder), &names, "dat");
  // Only worlds whose names a saved game can carry: one in a subfolder or with a name too long
  // for its slot files would play, but could never be saved.
  for (const std::string& name : names) {
    // The built-in world stays out of the list; it is started through STORY.
    if (name != kBuiltInWorld && savedgame::isSafeWorldName(name)) worlds.push_back(name);
  }
  if (worlds.empty()) {
    std::printf("No loaded levels. Put at 'back'\n");
    selected = ENTRY_BACK;
  } else {
    std::printf("We ahve lelevels\n");
    selected = 0;
  }
}

// An index outside the list is ignored. The list itself is not changed here, so the caller has to
// reload() afterwards.
void scChoose::eraseLevel(int index) {
  if (index < 0 || index >= static_cast<int>(worlds.size())) return;
  const std::string path = DocumentResource(std::string(kLevelsFolder) + "/" + worlds[index] + ".dat");
  std::remove(path.c_str());
}

void scChoose::run() {
  font.clearLog();
  clearFrame();
  bindTexture(sheet);
  clicked = -1;
  // poll() comes before the page, which tests this frame's key edges, and remember() after it. A
  // page change made inside the switch shows from the next frame on.
  controls.poll(game);
  switch (page) {
    case PAGE_TOP: runTop(); break;
    case PAGE_LIST: runList(); break;
    case PAGE_ACTIONS: runActions(); break;
    case PAGE_DELETE: runDelete(); break;
    default: break;
  }
  game->drawOverlay();
  controls.remember();
}

bool scChoose::drawText(const std::string& text, int column, int row, int color) {
  return drawMenuText(font, controls, text, column, row, color, kPenOffset);
}

bool scChoose::drawLevel(int index, int column, int row, bool isSelected) {
  const std::string& name = worlds[index];
  // The name is cut to 18 characters on screen, but the hover strip below uses its full length. A
  // five-letter name in column 1 reacts from x = 16 to 135, while its six drawn cells span 24 to
  // 119.
  drawText("." + name.substr(0, kShownNameLength), column, row, entryColor(isSelected));
  const int px = controls.pointerX();
  const int py = controls.pointerY();
  const int x0 = column * MENU_CELL;
  const int y0 = row * MENU_CELL;
  return px >= x0 && px < x0 + kNameHitAdvance * static_cast<int>(name.size()) && py >= y0 &&
         py < y0 + MENU_CELL;
}

void scChoose::hover(bool hit, int entry) {
  if (!hit) return;
  // `clicked` is the entry under the pointer, whether or not the button is down. The selection
  // follows only a moving pointer, so a resting one does not undo a choice made with the keys.
  clicked = entry;
  if (controls.pointerMoved()) selected = entry;
}

bool scChoose::confirmed() const {
  // A click counts only when the entry under the pointer is also the selected one; the menu key
  // acts on the selection wherever the pointer is.
  return controls.menuPressed() || (controls.click() && clicked == selected);
}

// pageStart is kept at a multiple of ROWS_PER_PAGE, so the first page is exactly 0.
bool scChoose::hasPrevPage() const { return pageStart - ROWS_PER_PAGE >= 0; }
bool scChoose::hasNextPage() const {
  return pageStart + ROWS_PER_PAGE < static_cast<int>(worlds.size());
}

bool scChoose::listEntryUsable(int entry) const {
  // On a short last page the rows past the end of the list are unusable; with no worlds, all of
  // them are.
  if (entry < ROWS_PER_PAGE) return pageStart + entry < static_cast<int>(worlds.size());
  if (entry == ENTRY_PREV) return hasPrevPage();
  if (entry == ENTRY_MORE) return hasNextPage();
  return entry == ENTRY_BACK;
}

// Left walks BACK, MORE, PREV, row 3 ... row 0 and round again; right the other way. Entries
// that cannot be used are stepped over; BACK always can.
void scChoose::stepListSelection(int direction) {
  const char* name = direction < 0 ? "left" : "right";
  std::printf("%s\n", name);
  std::printf("Cursor location was: %i\n", selected);
  int entry = selected;
  // The guard allows one full round, which must meet BACK, so the loop ends on a usable entry even
  // when the list is empty.
  for (int guard = 0; guard <= ENTRY_BACK; ++guard) {
    entry += direction;
    if (entry > ENTRY_BACK) entry = 0;
    if (entry < 0) entry = ENTRY_BACK;
    if (listEntryUsable(entry)) break;
  }
  selected = entry;
  std::printf("Cursor location now: %i\n", selected);
  std::printf("end%s\n", name);
}

void scChoose::openList() {
  page = PAGE_LIST;
  chosen = -1;
  if (worlds.empty()) {
    std::printf("No loaded levels. Put at 'back'\n");
    selected = ENTRY_BACK;
    clicked = ENTRY_BACK;
  } else {
    std::printf("We ahve lelevels\n");
    selected = 0;
  }
}

void scChoose::runTop() {
  for (int i = 0; i < 3; ++i) {
    const Entry& e = kTopEntries[i];
    const bool isSelected = i == selected;
    hover(drawText(withSelectionIndent(e.text, isSelected), e.column, e.row, entryColor(isSelected)),
          i);
  }
  // Keys are handled after hovering, so they have the last word on the selection in a frame where
  // both act.
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, 3);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, 3);
  if (!confirmed()) return;
  switch (selected) {
    case 0:
      // The world name is set before the save-slot screen is created.
      game->setSaveDataName(kBuiltInWorld);
      game->setCurrentScreen(new scSaves(game));
      break;
    case 1: openList(); break;
    case 2: game->setCurrentScreen(new scMenu(game)); break;
    default: break;
  }
}

void scChoose::drawRows(bool withPointer) {
  for (int k = 0; k < ROWS_PER_PAGE; ++k) {
    const int index = pageStart + k;
    if (index >= static_cast<int>(worlds.size())) break;
    // On the list page `selected` is a row. On the actions page it numbers PLAY, ERASE and BACK,
    // so the highlighted row is found through `chosen` instead.
    const bool isSelected = withPointer ? k == selected : index == chosen;
    const bool hit = drawLevel(index, 1, listRow(k), isSelected);
    if (withPointer) hover(hit, k);
  }
}

void scChoose::runList() {
  drawRows(true);
  hover(drawText("PREV", 1, 12, pagerColor(hasPrevPage(), selected == ENTRY_PREV)), ENTRY_PREV);
  hover(drawText("MORE", 9, 12, pagerColor(hasNextPage(), selected == ENTRY_MORE)), ENTRY_MORE);
  hover(drawText("BACK", 16, 12, entryColor(selected == ENTRY_BACK)), ENTRY_BACK);
  if (controls.leftPressed()) stepListSelection(-1);
  if (controls.rightPressed()) stepListSelection(1);
  if (!confirmed()) return;
  std::printf("button\n");
  if (selected < ROWS_PER_PAGE) {
    if (listEntryUsable(selected)) {
      page = PAGE_ACTIONS;
      // Has to be worked out before `selected` is reused for the action entries.
      chosen = pageStart + selected;
      selected = 0;
    }
  } else if (selected == ENTRY_PREV) {
    // The selection stays on PREV or MORE after paging, so the key can be pressed again; with no
    // further page the press does nothing.
    if (hasPrevPage()) pageStart -= ROWS_PER_PAGE;
  } else if (selected == ENTRY_MORE) {
    if (hasNextPage()) pageStart += ROWS_PER_PAGE;
  } else {
    page = PAGE_TOP;
    // Returns to CUSTOM, the entry that opened the list.
    selected = 1;
  }
  std::printf("endbutton\n");
}

void scChoose::runActions() {
  drawRows(false);
  for (int i = 0; i < 3; ++i) {
    const Entry& e = kActionEntries[i];
    hover(drawText(e.text, e.column, e.row, entryColor(i == selected)), i);
  }
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, 3);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, 3);
  if (!confirmed()) return;
  switch (selected) {
    case 0:
      game->setSaveDataName(worlds[chosen]);
      game->setCurrentScreen(new scSaves(game));
      break;
    case 1:
      page = PAGE_DELETE;
      // The question opens on CANCEL, so a second press of the key does not delete the world.
      selected = 1;
      break;
    default:
      page = PAGE_LIST;
      // Back to the chosen world's row; pageStart has not changed since the list page.
      selected = chosen - pageStart;
      break;
  }
}

void scChoose::runDelete() {
  drawText("ARE YOU SURE YOU", 2, 4, pal::White);
  drawText("WANT TO DELETE", 2, 5, pal::White);
  drawText("THIS GAME WORLD", 2, 6, pal::White);
  for (int i = 0; i < 2; ++i) {
    const Entry& e = kDeleteEntries[i];
    hover(drawText(e.text, e.column, e.row, entryColor(i == selected)), i);
  }
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, 2);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, 2);
  if (!confirmed()) return;
  if (selected == 1) {
    page = PAGE_ACTIONS;
    selected = 1;
    return;
  }
  // Copied because reload() resets `chosen` to -1. It also returns to the top page, so the page is
  // set again below.
  int index = chosen;
  eraseLevel(index);
  reload();
  // Select the world that now stands where the deleted one stood, or the new last one.
  if (index >= static_cast<int>(worlds.size())) index -= 1;
  page = PAGE_LIST;
  if (index < 0) {
    pageStart = 0;
    selected = ENTRY_BACK;
  } else {
    // Integer division finds the page: with four rows a page, index 5 gives pageStart 4 and row 1.
    pageStart = (index / ROWS_PER_PAGE) * ROWS_PER_PAGE;
    selected = index % ROWS_PER_PAGE;
  }
}

void scChoose::end() {
  // The font's sprites are cleared before the sheet they were cut from, so the font must not draw
  // until start() has built it again.
  Sprite::staticClearAllSpritesWithID(kChooseLoadingID);
  freeTexture(sheet);
}

// The clear colour belongs to the OpenGL context, so a new one needs it set again for
// clearFrame().
void scChoose::onContextLoss() { setClearColor(0, 0, 0, 1); }

// Gives JSON members without the enclosing braces, which the caller has to supply.
std::string scChoose::traceExtra() {
  return "\"page\": " + std::to_string(page) + ", \"selected\": " + std::to_string(selected) +
         ", \"pageStart\": " + std::to_string(pageStart);
}
