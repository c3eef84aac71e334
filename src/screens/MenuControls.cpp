#include "screens/MenuControls.h"

#include <SFML/System/Vector2.hpp>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/InputSnapshot.h"

void MenuControls::reset(Game* game) {
  lastLeft = lastRight = lastMenu = lastMouse = true;
  left = right = menu = clicked = moved = false;
  const InputSnapshot& input = currentInput();
  lastWindowX = input.mouseX;
  lastWindowY = input.mouseY;
  const sf::Vector2i logical =
      game->getEngine()->fixMousePositionForScreenSize(sf::Vector2i(input.mouseX, input.mouseY));
  logicalX = logical.x;
  logicalY = logical.y;
}

void MenuControls::poll(Game* game) {
  const InputSnapshot& input = currentInput();
  left = game->detectInputLeft();
  right = game->detectInputRight();
  menu = game->detectInputMenuButton();

  moved = input.mouseX != lastWindowX || input.mouseY != lastWindowY;
  lastWindowX = input.mouseX;
  lastWindowY = input.mouseY;
  const sf::Vector2i logical =
      game->getEngine()->fixMousePositionForScreenSize(sf::Vector2i(input.mouseX, input.mouseY));
  logicalX = logical.x;
  logicalY = logical.y;

  clicked = input.mouseLeft && !lastMouse && game->getFocus();
  lastMouse = input.mouseLeft;
}

void MenuControls::remember() {
  lastLeft = left;
  lastRight = right;
  lastMenu = menu;
}

int wrapSelection(int selection, int delta, int count) {
  return ((selection + delta) % count + count) % count;
}
