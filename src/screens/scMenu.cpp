/*
 * Draws four entries each frame and turns the pointer, the direction keys and a click into one
 * selected index, which activate() acts on. run() polls the controls, draws and hit-tests the
 * entries in one pass, applies the click and the keys, and confirms last, so that a step or a
 * click counts in the frame in which it happens.
 */
#include "screens/scMenu.h"

#include "app/Engine.h"
#include "app/Game.h"
#include "app/PCmain.h"
#include "media/Sprite.h"
#include "screens/MenuText.h"
#include "screens/ScreenKit.h"
#include "screens/scChoose.h"
#include "screens/scOptions.h"
#include "screens/scTitle.h"

namespace {

constexpr int kMenuLoadingID = 124;

struct MenuEntry {
  const char* text;
  int column;
  int row;
};
constexpr MenuEntry kEntries[] = {{"PLAY", 8, 5}, {"EDITOR", 8, 7}, {"OPTIONS", 8, 9}, {"BACK", 8, 11}};
constexpr int kEntryCount = 4;
constexpr float kPenOffset = 8;

}  // namespace

scMenu::scMenu(Game* game) : cScreen(game) {}

void scMenu::start() {
  obtainLevelFromData = false;
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(16, 16);
  Sprite::staticSetSpriteLoadingID(kMenuLoadingID);
  sheet = loadSheet(engine, &tiles);
  font.build(engine, sheet, 38);
  selected = 0;
  clicked = -1;
  controls.reset(game);
}

void scMenu::run() {
  font.clearLog();
  clearFrame();
  bindTexture(sheet);
  clicked = -1;
  controls.poll(game);

  int hovered = -1;
  for (int i = 0; i < kEntryCount; ++i) {
    const bool isSelected = i == selected;
    const bool hit = drawMenuText(font, controls, withSelectionIndent(kEntries[i].text, isSelected),
                                  kEntries[i].column, kEntries[i].row,
                                  isSelected ? pal::White : pal::DarkGray, kPenOffset);
    if (hit) {
      hovered = i;
      // The entry was drawn before this changes selected, so its highlight follows in the next
      // frame. A resting pointer leaves the keys in charge.
      if (controls.pointerMoved()) selected = i;
    }
  }
  if (controls.click()) {
    clicked = hovered;
    // A click first selects the entry under it, so the test below finds both equal; beside all
    // entries clicked is -1 and the click activates nothing.
    if (hovered >= 0) selected = hovered;
  }
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, kEntryCount);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, kEntryCount);

  if (controls.menuPressed()) {
    activate(selected);
  } else if (controls.click() && clicked == selected) {
    activate(selected);
  }

  game->drawOverlay();
  controls.remember();
}

void scMenu::activate(int entry) {
  // The cases follow the order of kEntries, so reordering one means reordering the other.
  switch (entry) {
    case 0: game->setCurrentScreen(new scChoose(game)); break;
    case 1:
      Engine::saveSettings();
      PROGRAM_STATE = STATE_EDITOR;
      break;
    case 2: game->setCurrentScreen(new scOptions(game)); break;
    case 3: game->setCurrentScreen(new scTitle(game)); break;
    default: break;
  }
}

void scMenu::end() {
  Sprite::staticClearAllSpritesWithID(kMenuLoadingID);
  freeTexture(sheet);
}

void scMenu::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scMenu::traceExtra() { return "\"selected\": " + std::to_string(selected); }
