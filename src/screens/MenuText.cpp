/*
 * Places menu text on the 16-unit grid, draws it with the sheet font and tests the pointer against
 * that same strip.
 */
#include "screens/MenuText.h"

bool drawMenuText(SheetFont& font, const MenuControls& controls, const std::string& text,
                  float column, int row, int color, float penOffset) {
  // Column 8 with offset 8 starts at 136.
  const float x = column * MENU_CELL + penOffset;
  const float y = static_cast<float>(row * MENU_CELL);
  font.draw(text, x, y, MENU_CELL, color);
  return pointInStrip(controls.pointerX(), controls.pointerY(), x, y,
                      static_cast<int>(text.size()), MENU_CELL);
}

std::string withSelectionIndent(const std::string& text, bool selected) {
  return selected ? " " + text : text;
}
