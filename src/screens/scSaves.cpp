/*
 * Lets the player pick a saved-game slot and then play or erase it, on three pages that share one
 * selected index. That index means a slot on the first page, a button on the second and an answer
 * on the third, so the slot itself is kept in chosen until the first page returns. start() reads a
 * summary of each slot and an erase reads them again; the rows are drawn from these summaries.
 * Slots count from 0 here, while save file ids count from 1.
 */
#include "screens/scSaves.h"

#include <cstdio>
#include <cstring>

#include "app/Engine.h"
#include "app/Game.h"
#include "gameplay/scLevel.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/Sprite.h"
#include "screens/MenuText.h"
#include "screens/ScreenKit.h"
#include "screens/scChoose.h"
#include "world/LevelData.h"
#include "world/WFile.h"

namespace {

constexpr int kSavesLoadingID = 64;
constexpr float kPenOffset = 4;
constexpr int kIconInset = 4;
constexpr int kRowWidth = 288;
// Has to equal SLOT_COUNT: the keys step through SLOT_COUNT + 1 entries, and the last of them is
// BACK.
constexpr int kBackEntry = 4;

struct Button {
  const char* text;
  int column;
  int row;
};
constexpr Button kActionButtons[] = {{"PLAY", 0, 12}, {"ERASE", 8, 12}, {"BACK", 17, 12}};

// Slots sit two rows apart, so slot 0 is on row 3 and slot 3 on row 9.
int slotRow(int slot) { return 3 + 2 * slot; }

}  // namespace

scSaves::scSaves(Game* game) : cScreen(game) {}

void scSaves::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(16, 16);
  Sprite::staticSetSpriteLoadingID(kSavesLoadingID);
  sheet = loadSheet(engine, &tiles);
  font.build(engine, sheet, 40);
  sprPlayer = engine->createSpriteFromTileRect(sheet, 2, 0, 1, 1, 0, 0);
  sprPowerupHP = engine->createSpriteFromTileRect(sheet, 7, 5, 1, 1, 0, 0);
  sprPowerupJump = engine->createSpriteFromTileRect(sheet, 0, 10, 1, 1, 0, 0);
  sprPowerupShot = engine->createSpriteFromTileRect(sheet, 1, 10, 1, 1, 0, 0);
  sprPowerupFire = engine->createSpriteFromTileRect(sheet, 2, 10, 1, 1, 0, 0);
  sprPowerupXRay = engine->createSpriteFromTileRect(sheet, 3, 10, 1, 1, 0, 0);
  page = PAGE_SLOTS;
  selected = 0;
  clicked = -1;
  chosen = -1;
  controls.reset(game);
  refreshSaveList();
}

void scSaves::refreshSaveList() {
  for (int i = 0; i < SLOT_COUNT; ++i) {
    slots[i] = readSlotSummary(game->getSaveFilePathFromID(game->getSaveDataName(), i + 1));
  }
}

bool scSaves::eraseSaveFile(int id) {
  if (id < 1 || id > SLOT_COUNT) return false;
  WFile file;
  file.open(game->getSaveFilePathFromID(game->getSaveDataName(), id), FILEIO_WRITE);
  // The file is not removed but written with a single byte. Success is judged by close() alone,
  // and error() is asked for the reason once that has failed.
  file.putuchar(42);
  if (file.close()) return true;
  std::printf("The saved game could not be erased: %s\n", std::strerror(file.error()));
  return false;
}

void scSaves::run() {
  font.clearLog();
  clearFrame();
  bindTexture(sheet);
  controls.poll(game);
  switch (page) {
    case PAGE_SLOTS: runSlotPage(); break;
    case PAGE_ACTIONS: runActionPage(); break;
    case PAGE_ERASE: runErasePage(); break;
    default: break;
  }
  game->drawOverlay();
  controls.remember();
}

bool scSaves::confirmed() const {
  return controls.menuPressed() || (controls.click() && clicked == selected);
}

void scSaves::hover(bool hit, int entry) {
  if (!hit) return;
  clicked = entry;
  if (controls.pointerMoved()) selected = entry;
}

void scSaves::drawSlots(bool withPointer) {
  drawText("SAVE SELECT", 5, 1, pal::Cyan);
  for (int i = 0; i < SLOT_COUNT; ++i) {
    // Without the pointer the mark stays on the chosen slot and hover() is not called, because
    // selected then counts the buttons below.
    const bool isSelected = withPointer ? i == selected : i == chosen;
    const bool hit = drawSavedGame(1, slotRow(i), slots[i], isSelected);
    if (withPointer) hover(hit, i);
  }
}

void scSaves::runSlotPage() {
  drawSlots(true);
  // A failed erase is told for three seconds under the slots.
  if (eraseFailedFrames > 0) {
    --eraseFailedFrames;
    drawText("COULD NOT ERASE", 1, 11, pal::Red);
  }
  hover(drawText("BACK", 17, 12, selected == kBackEntry ? pal::White : pal::DarkGray), kBackEntry);
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, SLOT_COUNT + 1);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, SLOT_COUNT + 1);
  if (!confirmed()) return;
  if (selected == kBackEntry) {
    game->setCurrentScreen(new scChoose(game));
  } else {
    // The level screen is given no slot when it is created; the choice travels in this global,
    // which the ending reads too.
    SAVEDGAMESLOT = static_cast<unsigned int>(selected);
    chosen = selected;
    page = PAGE_ACTIONS;
    selected = 0;
  }
}

void scSaves::runActionPage() {
  drawSlots(false);
  // The keys are handled before the buttons are drawn, so the highlight moves in the same frame;
  // on the slot page it follows one frame later.
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, 3);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, 3);
  for (int i = 0; i < 3; ++i) {
    const Button& b = kActionButtons[i];
    hover(drawText(b.text, b.column, b.row, selected == i ? pal::White : pal::DarkGray), i);
  }
  if (!confirmed()) return;
  switch (selected) {
    case 0:
      // 0 loads the save of the slot, 1 starts a new game, as an empty slot has nothing to load.
      SAVEDGAMESTATS = slots[chosen].exists ? 0 : 1;
      game->setCurrentScreen(new scLevel(game));
      break;
    case 1:
      page = PAGE_ERASE;
      selected = 0;
      break;
    default:
      page = PAGE_SLOTS;
      selected = chosen;
      chosen = -1;
      break;
  }
}

void scSaves::runErasePage() {
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, 2);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, 2);
  drawText("DELETE THIS", 6, 4, pal::White);
  drawText("SAVED GAME?", 6, 6, pal::White);
  // The hovered answer counts for this frame only.
  int hovered = -1;
  if (drawText("YES", 2, 10, selected == 0 ? pal::White : pal::DarkGray)) hovered = 0;
  if (drawText("NO", 18, 10, selected == 1 ? pal::White : pal::DarkGray)) hovered = 1;
  if (hovered >= 0 && controls.pointerMoved()) selected = hovered;
  // A click must land on the selected answer. One beside both leaves hovered at -1, which never
  // equals selected.
  if (!controls.menuPressed() && !(controls.click() && hovered == selected)) return;
  const int slot = chosen;
  const bool erase = selected == 0;
  // With NO the && stops before the file is touched. Ninety frames for a message of three seconds
  // mean 30 frames a second.
  if (erase && !eraseSaveFile(slot + 1)) eraseFailedFrames = 90;
  page = PAGE_SLOTS;
  selected = slot;
  chosen = -1;
  // Read again even after a failed erase, so that the rows show what the files hold now.
  if (erase) refreshSaveList();
}

bool scSaves::drawText(const std::string& text, int column, int row, int color) {
  return drawMenuText(font, controls, text, column, row, color, kPenOffset);
}

bool scSaves::drawSavedGame(int column, int row, const SlotSummary& slot, bool isSelected) {
  const int w = MENU_CELL;
  const float x0 = static_cast<float>(column * w);
  const float y0 = static_cast<float>(row * w);
  const SlotRowColors colors = slotRowColors(slot, isSelected);
  renderSprite(sprPlayer, x0 + kIconInset, y0, colors.player);
  renderSprite(sprPowerupHP, x0 + 2 * w + kIconInset, y0, colors.hitPoints);
  drawText(slotCountText(slot), column + 3, row, colors.text);
  // The order has to match colors.powerup, since bit indexes both.
  Sprite* const powerups[] = {sprPowerupJump, sprPowerupShot, sprPowerupFire, sprPowerupXRay};
  for (int bit = 0; bit < 4; ++bit) {
    renderSprite(powerups[bit], x0 + (8 + bit) * w + kIconInset, y0, colors.powerup[bit]);
  }
  const int px = controls.pointerX();
  const int py = controls.pointerY();
  // The right and bottom edges are excluded and the area is one cell high, so the empty row
  // between two slots hits neither.
  return px >= x0 && px < x0 + kRowWidth && py >= y0 && py < y0 + w;
}

void scSaves::end() {
  Sprite::staticClearAllSpritesWithID(kSavesLoadingID);
  BufferedSound::staticClearAllSoundsWithID(kSavesLoadingID);
  BGM::staticClearAllWithID(kSavesLoadingID);
  freeTexture(sheet);
}

void scSaves::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scSaves::traceExtra() {
  std::string slotList;
  // One digit per slot in slot order, so "01" at the front means that the first slot is empty and
  // the second exists.
  for (int i = 0; i < SLOT_COUNT; ++i) slotList += slots[i].exists ? '1' : '0';
  return "\"page\": " + std::to_string(page) + ", \"selected\": " + std::to_string(selected) +
         ", \"slots\": \"" + slotList + "\"";
}
