#pragma once
// Text on the menu screens: the sheet font at 16 units per cell on a 16-unit grid, hit-tested
// against the pointer.
#include <string>

#include "screens/MenuControls.h"
#include "screens/SheetFont.h"

constexpr int MENU_CELL = 16;

// Draws text from the cell (column, row), the pen starting `penOffset` units right of the cell's
// left edge. True when the pointer lies on the drawn strip.
bool drawMenuText(SheetFont& font, const MenuControls& controls, const std::string& text,
                  float column, int row, int color, float penOffset);

// "TEXT" or, for the selected entry, " TEXT" (the selected entry is drawn one cell further in).
std::string withSelectionIndent(const std::string& text, bool selected);
