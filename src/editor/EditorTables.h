#pragma once
// The editor's fixed tables: where each tile sits on the sheet, the tiles the hotbar can hold
// with their default colours, the hotbar's first contents, the two icon bars and the colour
// picker's order of colours.
#include <cstddef>
#include <string>

#include <SFML/Window/Keyboard.hpp>

struct SheetCell {
    unsigned char tile;
    int column, row, width, height;  // in sheet cells
};

struct TileWithColour {
    unsigned char tile;
    unsigned char colour;
};

struct BarSlot {
    unsigned char id;  // a MENUITEM_ or TOOL_ id, or ICON_BLANK
    int iconX, iconY;  // top left of the 16 x 16 icon in "icons.png"
};

// The editor's own bar entries besides the MENUITEM_ and TOOL_ ids of the tile catalogue.
constexpr unsigned char MENUITEM_REDO = 30;
constexpr unsigned char MENUITEM_MAP = 31;
constexpr unsigned char TOOL_RECTANGLE = 32;
constexpr unsigned char TOOL_LINE = 33;
constexpr unsigned char TOOL_SELECT = 34;
// Commands with a key but no square of their own.
constexpr unsigned char TOOL_PICK = 35;
constexpr unsigned char COMMAND_VIEW_NUMBERS = 36;

namespace EditorTables {
extern const SheetCell SHEET_CELLS[];
extern const std::size_t SHEET_CELL_COUNT;
// The 40 letter tiles 57 + i sit at column LETTER_COLUMN + i % 8, row i / 8.
constexpr unsigned char FIRST_LETTER = 57;
constexpr int LETTER_COUNT = 40;
constexpr int LETTER_COLUMN = 8;

constexpr std::size_t PALETTE_SIZE = 53;
extern const TileWithColour PALETTE[PALETTE_SIZE];

constexpr std::size_t HOTBAR_SIZE = 12;
extern const TileWithColour HOTBAR_DEFAULTS[HOTBAR_SIZE];

constexpr std::size_t MENU_SLOTS = 10;
extern const BarSlot MENU_BAR[MENU_SLOTS];
constexpr std::size_t TOOL_SLOTS = 11;
extern const BarSlot TOOL_BAR[TOOL_SLOTS];

constexpr std::size_t COLOUR_COUNT = 16;
extern const unsigned char PICKER_COLOURS[COLOUR_COUNT];

// Single keys for tools and commands (not with the typing tool, which types them).
struct BarKey {
    unsigned char id;
    sf::Keyboard::Key key;
};
extern const BarKey BAR_KEYS[];
extern const std::size_t BAR_KEY_COUNT;

// The name and shortcut shown when the pointer rests on a bar square.
std::string barLabel(unsigned char id);

// Tile id of a typed character, or 0 when the character has no letter tile.
unsigned char letterTileFor(unsigned int character);
}  // namespace EditorTables
