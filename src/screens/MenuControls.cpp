/*
 * Turns the input snapshot into key edges, clicks and a logical pointer position. A screen calls
 * reset() when it opens, then in each frame poll(), its own handling and remember(), in that
 * order.
 */
#include "screens/MenuControls.h"

#include <SFML/System/Vector2.hpp>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/InputSnapshot.h"

void MenuControls::reset(Game* game) {
  lastLeft = lastRight = lastMenu = lastMouse = true;
  holdPending = false;
  left = right = menu = clicked = moved = false;
  const InputSnapshot& input = currentInput();
  lastWindowX = input.mouseX;
  lastWindowY = input.mouseY;
  toLogical(game, input.mouseX, input.mouseY);
}

void MenuControls::poll(Game* game, bool spareKeys) {
  const InputSnapshot& input = currentInput();
  left = spareKeys ? game->detectMenuLeft() : game->detectInputLeft();
  right = spareKeys ? game->detectMenuRight() : game->detectInputRight();
  menu = spareKeys ? game->detectMenuConfirm() : game->detectInputMenuButton();

  moved = input.mouseX != lastWindowX || input.mouseY != lastWindowY;
  lastWindowX = input.mouseX;
  lastWindowY = input.mouseY;
  toLogical(game, input.mouseX, input.mouseY);

  // The button state is stored even without focus, so a button already held when the window gains
  // focus is not a click.
  clicked = input.mouseLeft && !lastMouse && game->getFocus();
  lastMouse = input.mouseLeft;
}

void MenuControls::toLogical(Game* game, int windowX, int windowY) {
  // A pointer left of or above the window would truncate onto the first logical unit.
  if (windowX < 0 || windowY < 0) {
    logicalX = logicalY = -1;
    return;
  }
  const sf::Vector2i logical =
      game->getEngine()->fixMousePositionForScreenSize(sf::Vector2i(windowX, windowY));
  logicalX = logical.x;
  logicalY = logical.y;
}

void MenuControls::remember() {
  // A pending hold stores "down" even for a key that is up; one frame is enough, since the next
  // remember() stores the real state.
  lastLeft = left || holdPending;
  lastRight = right || holdPending;
  lastMenu = menu || holdPending;
  holdPending = false;
}

// C++ remainders can be negative, hence the added count: 0 - 1 of 3 gives (-1 + 3) % 3 = 2. The
// count must be above zero.
int wrapSelection(int selection, int delta, int count) {
  return ((selection + delta) % count + count) % count;
}
