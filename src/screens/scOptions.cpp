/*
 * Runs four pages of options in one screen, with run() polling the controls and handing the frame
 * to the method of the current page. A page draws its entries, lets hover() and moveSelection()
 * set selected, and acts once confirmed() agrees, so a change shows from the next frame. Choices
 * are written straight into GAMEOPTIONSSTRUCT. The controls page adds a waiting state, rebinding,
 * during which takeKeyForBinding() reads lastKeyPressed until a key is accepted.
 */
#include "screens/scOptions.h"

#include <SFML/Window/Keyboard.hpp>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/PCmain.h"
#include "media/Sprite.h"
#include "screens/KeyNames.h"
#include "screens/MenuText.h"
#include "screens/ScreenKit.h"
#include "screens/scMenu.h"

namespace {

constexpr int kOptionsLoadingID = 222;
constexpr float kPenOffset = 8;
// One past the highest bindable code, so it can also mark lastKeyPressed as empty without being
// mistaken for a bindable key.
constexpr int kNoKey = 101;

int entryColor(bool isSelected) { return isSelected ? pal::White : pal::DarkGray; }

struct Entry {
  const char* text;
  int column;
  int row;
};

// The order has to match the Page values: runList() opens PAGE_VIDEO + selected, so CONTROLS,
// entry 2, opens page 3.
constexpr Entry kListEntries[] = {{"VIDEO", 8, 5}, {"AUDIO", 8, 7}, {"CONTROLS", 8, 9}, {"BACK", 8, 11}};
// Video modes 0 to 3, then BACK.
constexpr Entry kVideoEntries[] = {
    {"NORMAL", 1, 5}, {"RAND MOD", 13, 6}, {"PALOMINE", 1, 7}, {"GRUBE", 13, 8}, {"BACK", 8, 11}};
constexpr int kVideoModes = 4;

struct Control {
  const char* label;
  int* key;
};
// The key pointers lead to the global settings themselves, so storing through one changes the
// binding at once.
const Control kControls[] = {{"LEFT", &GAMEOPTIONSSTRUCT::keyLeft},
                             {"RIGHT", &GAMEOPTIONSSTRUCT::keyRight},
                             {"JUMP", &GAMEOPTIONSSTRUCT::keyJump},
                             {"ACTION", &GAMEOPTIONSSTRUCT::keyAction},
                             {"PAUSE", &GAMEOPTIONSSTRUCT::keyPause}};
constexpr int kControlCount = 5;
// The column at which a control's key name ends.
constexpr int kKeyNameEnd = 20;

std::string onOff(int value) { return value ? "ON" : "OFF"; }

// A key that can become a control: one of the named codes (the library reports keys it does not
// know as -1), and none that the program answers itself whatever the screen (F1, Alt+Return).
bool bindableKey(int code, const InputSnapshot& input) {
  if (code < 0 || code >= kNoKey) return false;
  if (code == sf::Keyboard::F1) return false;
  const bool alt = input.keyHeld(sf::Keyboard::LAlt) || input.keyHeld(sf::Keyboard::RAlt);
  const bool control = input.keyHeld(sf::Keyboard::LControl) || input.keyHeld(sf::Keyboard::RControl);
  // Return and Q are refused only as part of these chords; pressed alone they can be bound.
  if (code == sf::Keyboard::Return && alt) return false;
  if (code == sf::Keyboard::Q && control) return false;
  return true;
}

}  // namespace

scOptions::scOptions(Game* game) : cScreen(game) {}

void scOptions::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(16, 16);
  Sprite::staticSetSpriteLoadingID(kOptionsLoadingID);
  sheet = loadSheet(engine, &tiles);
  font.build(engine, sheet, 40);
  page = PAGE_LIST;
  selected = 0;
  clicked = -1;
  rebinding = -1;
  pendingModifier = -1;
  controls.reset(game);
}

void scOptions::run() {
  font.clearLog();
  clearFrame();
  bindTexture(sheet);
  // While a control waits for its key, Up, Down and Return are keys like any other.
  controls.poll(game, rebinding < 0);
  switch (page) {
    case PAGE_LIST: runList(); break;
    case PAGE_VIDEO: runVideo(); break;
    case PAGE_AUDIO: runAudio(); break;
    case PAGE_CONTROLS: runControls(); break;
    default: break;
  }
  game->drawOverlay();
  controls.remember();
}

bool scOptions::drawText(const std::string& text, int column, int row, int color) {
  return drawMenuText(font, controls, text, column, row, color, kPenOffset);
}

// The selection follows the pointer only while it moves, so a pointer resting on an entry does not
// undo a step made with the keys.
void scOptions::hover(bool hit, int entry) {
  if (!hit) return;
  clicked = entry;
  if (controls.pointerMoved()) selected = entry;
}

void scOptions::moveSelection(int count) {
  if (controls.leftPressed()) selected = wrapSelection(selected, -1, count);
  if (controls.rightPressed()) selected = wrapSelection(selected, 1, count);
}

// A click counts only if the entry under the pointer is also the selected one; when the keys have
// moved the selection away from a resting pointer, clicking there does nothing.
bool scOptions::confirmed() const {
  return controls.menuPressed() || (controls.click() && clicked == selected);
}

// The pages differ in length, so selected cannot be carried over: BACK on the controls page is 5,
// which runList() would turn into PAGE_VIDEO + 5.
void scOptions::openPage(int newPage) {
  page = newPage;
  selected = 0;
}

void scOptions::runList() {
  drawText("OPTIONS", 7, 1, pal::Cyan);
  for (int i = 0; i < 4; ++i) {
    const Entry& e = kListEntries[i];
    const bool isSelected = i == selected;
    hover(drawText(withSelectionIndent(e.text, isSelected), e.column, e.row, entryColor(isSelected)),
          i);
  }
  moveSelection(4);
  if (!confirmed()) return;
  if (selected == 3) {
    game->setCurrentScreen(new scMenu(game));
  } else {
    openPage(PAGE_VIDEO + selected);
  }
}

void scOptions::runVideo() {
  drawText("VIDEO MODE", 6, 1, pal::Cyan);
  for (int i = 0; i < kVideoModes + 1; ++i) {
    const Entry& e = kVideoEntries[i];
    const bool isSelected = i == selected;
    int color = entryColor(isSelected);
    // The mode in force is green, or lime when it is also the selected one, so moving through the
    // list does not hide which mode is active.
    if (i < kVideoModes && GAMEOPTIONSSTRUCT::graphicsMode == i) {
      color = isSelected ? pal::Lime : pal::Green;
    }
    hover(drawText(e.text, e.column, e.row, color), i);
  }
  moveSelection(kVideoModes + 1);
  if (!confirmed()) return;
  if (selected < kVideoModes) {
    GAMEOPTIONSSTRUCT::graphicsMode = selected;
  } else {
    openPage(PAGE_LIST);
  }
}

void scOptions::runAudio() {
  drawText("AUDIO MODE", 6, 1, pal::Cyan);
  const std::string texts[] = {"SFX " + onOff(GAMEOPTIONSSTRUCT::soundEnabled),
                               "MUSIC " + onOff(GAMEOPTIONSSTRUCT::musicEnabled), "BACK"};
  for (int i = 0; i < 3; ++i) {
    const bool isSelected = i == selected;
    hover(drawText(withSelectionIndent(texts[i], isSelected), 8, 5 + 2 * i, entryColor(isSelected)),
          i);
  }
  moveSelection(3);
  if (!confirmed()) return;
  switch (selected) {
    // Subtracting from 1 flips the switch, which works only while it holds 0 or 1.
    case 0: GAMEOPTIONSSTRUCT::soundEnabled = 1 - GAMEOPTIONSSTRUCT::soundEnabled; break;
    case 1: GAMEOPTIONSSTRUCT::musicEnabled = 1 - GAMEOPTIONSSTRUCT::musicEnabled; break;
    default: openPage(PAGE_LIST); break;
  }
}

void scOptions::runControls() {
  const bool waiting = rebinding >= 0;
  for (int i = 0; i < kControlCount; ++i) {
    const bool isSelected = i == selected;
    const int color = rebinding == i ? pal::Lime : entryColor(isSelected);
    const bool hit = drawText(withSelectionIndent(kControls[i].label, isSelected), 1, 1 + 2 * i, color);
    const std::string keyName = GetKeyName(static_cast<sf::Keyboard::Key>(*kControls[i].key));
    // The name is set flush right: one of five letters starts at column 15 and ends in column 19.
    drawText(keyName, kKeyNameEnd - static_cast<int>(keyName.size()), 2 + 2 * i, color);
    if (!waiting) hover(hit, i);
  }
  const bool backHit = drawText("BACK", 17, 12, entryColor(selected == kControlCount));
  if (!waiting) {
    hover(backHit, kControlCount);
    moveSelection(kControlCount + 1);
  }
  if (confirmed()) {
    if (selected == kControlCount) {
      openPage(PAGE_LIST);
    } else {
      rebinding = selected;
      pendingModifier = -1;
      // The key that confirmed this entry may still be in lastKeyPressed; emptying it keeps that
      // key from being bound in this same frame.
      lastKeyPressed = kNoKey;
    }
  }
  // The next key press the main loop sees becomes the binding, unless it cannot be one.
  if (rebinding >= 0) takeKeyForBinding();
}

void scOptions::takeKeyForBinding() {
  const InputSnapshot& input = currentInput();
  const int code = lastKeyPressed;
  // Emptied as soon as it is read, so that one press is judged once. A refused key leaves chosen
  // at -1 and the wait goes on.
  lastKeyPressed = kNoKey;
  int chosen = -1;
  if (code == kNoKey) {
    // Alt and Control alone are bindable, but they also begin the program's own chords
    // (Alt+Return, Ctrl+Q): they are taken only once released with no other key in between.
    if (pendingModifier >= 0 && !input.keyHeld(pendingModifier)) chosen = pendingModifier;
  } else {
    // A new press cancels a pending modifier. With Alt and then Return, Alt becomes pending,
    // Return clears it and is refused while Alt is held, so nothing is bound; Alt pressed and
    // released alone is bound.
    pendingModifier = -1;
    if (code == sf::Keyboard::LAlt || code == sf::Keyboard::RAlt || code == sf::Keyboard::LControl ||
        code == sf::Keyboard::RControl)
      pendingModifier = code;
    else if (bindableKey(code, input))
      chosen = code;
  }
  if (chosen < 0) return;
  pendingModifier = -1;
  *kControls[rebinding].key = chosen;
  // Cleared only now, since the store above uses it as its index.
  rebinding = -1;
  // The new key is still down: its press must not also confirm or move in the next frames.
  controls.holdUntilReleased();
}

void scOptions::end() {
  Sprite::staticClearAllSpritesWithID(kOptionsLoadingID);
  freeTexture(sheet);
}

void scOptions::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scOptions::traceExtra() {
  return "\"page\": " + std::to_string(page) + ", \"selected\": " + std::to_string(selected) +
         ", \"rebinding\": " + std::to_string(rebinding);
}
