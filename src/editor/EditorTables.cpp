/*
 * Holds the editor's constant tables and two lookups over ids and characters. Order carries
 * meaning: the editor's click handlers turn a pointer position into an index, so moving an entry
 * moves its square. The tables link by id, with bar ids running through the two bars, the key
 * table and barLabel, and tile ids through the sheet cells, the palette and the hotbar. The
 * header's extern declarations give these const arrays external linkage.
 */
#include "editor/EditorTables.h"

#include "world/TileManager.h"

namespace EditorTables {

// Ids 57 to 96 are left out because registerEditorTiles computes the letter cells itself. Two ids
// may share a picture, as 21 and 34 do at column 2, row 2.
const SheetCell SHEET_CELLS[] = {
    {0, 15, 4, 1, 1},   {1, 2, 0, 1, 1},    {2, 0, 2, 1, 1},    {3, 6, 3, 1, 1},
    {4, 0, 4, 1, 1},    {5, 0, 3, 1, 1},    {6, 1, 3, 1, 1},    {7, 2, 3, 1, 1},
    {8, 6, 0, 1, 1},    {9, 7, 0, 1, 1},    {10, 4, 3, 1, 1},   {11, 5, 3, 1, 1},
    {12, 0, 0, 2, 2},   {13, 4, 0, 1, 1},   {14, 7, 1, 1, 1},   {15, 0, 10, 1, 1},
    {16, 3, 0, 1, 1},   {17, 7, 3, 1, 1},   {18, 1, 2, 1, 1},   {19, 6, 4, 1, 1},
    {20, 7, 4, 1, 1},   {21, 2, 2, 1, 1},   {22, 3, 6, 1, 1},   {23, 3, 7, 1, 1},
    {24, 0, 12, 4, 4},  {25, 7, 6, 1, 2},   {26, 7, 8, 1, 1},   {28, 8, 12, 4, 4},
    {29, 1, 10, 1, 1},  {TILE_ORB, 6, 5, 1, 1},   {31, 6, 8, 1, 1},   {32, 0, 11, 1, 1},
    {33, 3, 3, 1, 1},   {34, 2, 2, 1, 1},   {35, 2, 10, 1, 1},  {36, 3, 10, 1, 1},
    {37, 4, 1, 1, 1},   {38, 2, 1, 1, 1},   {39, 3, 1, 1, 1},   {40, 8, 5, 2, 2},
    {41, 3, 5, 1, 1},   {42, 6, 10, 1, 1},  {43, 10, 5, 1, 1},  {44, 11, 5, 1, 1},
    {45, 12, 5, 1, 1},  {46, 12, 8, 2, 2},  {48, 0, 20, 4, 4},  {49, 12, 16, 4, 4},
    {50, 12, 12, 1, 1}, {51, 13, 12, 1, 1}, {52, 14, 12, 1, 1}, {53, 12, 13, 1, 1},
    {54, 14, 13, 1, 1}, {55, 12, 14, 1, 1}, {56, 13, 13, 1, 1}, {97, 12, 15, 1, 1},
    {TILE_COLLECTION, 14, 14, 1, 1}, {103, 20, 20, 4, 4}, {104, 4, 10, 1, 1}, {105, 14, 10, 1, 2},
    {106, 16, 10, 1, 3}, {107, 16, 9, 1, 1}, {108, 16, 6, 1, 2}, {109, 17, 8, 4, 4},
    {TILE_COLLECTION_RED, 17, 5, 1, 1}, {111, 26, 23, 6, 6},
};
// Counted here because the header declares the array without a bound, so sizeof cannot be used on
// it elsewhere.
const std::size_t SHEET_CELL_COUNT = sizeof(SHEET_CELLS) / sizeof(SHEET_CELLS[0]);

// paletteClicks tests index k at column k % 12, row k / 12, so index 16 is column 4 of row 1.
// PALETTE_SIZE must grow with the list: a larger size without an entry would leave a zeroed one,
// tile 0 in colour 0.
const TileWithColour PALETTE[PALETTE_SIZE] = {
    {TILE_ORB, 14},          {TILE_POWERUP_JUMP, 14},   {TILE_POWERUP_SHOT, 14},
    {TILE_POWERUP_FIRE, 14}, {TILE_POWERUP_XRAY, 14},   {TILE_POWERUP_RUN, 14},
    {TILE_SAVE_LOCATION, 15}, {TILE_PLAYER, 7},         {TILE_STAR_1, 15},
    {TILE_STAR_2, 15},       {TILE_STAR_3, 15},         {TILE_LANDER, 12},
    {TILE_DEATH, 0},         {TILE_COLLECTION, 6},      {TILE_COLLECTION_RED, 2},
    {TILE_STONE, 11},        {TILE_STEEL, 2},           {TILE_BUBBLEFLOOR, 3},
    {TILE_SQUIGGLEFLOOR, 9}, {TILE_STONEPILLAR, 11},    {TILE_ENERGYHOLE_OFF, 11},
    {TILE_STRONGIUM, 12},    {TILE_BRICK, 12},          {TILE_MOONMAN, 6},
    {TILE_SKULL, 15},        {TILE_BRACE_LEFT, 11},     {TILE_METAL_DOME, 11},
    {TILE_BRACE_RIGHT, 11},  {TILE_TUBE_CROSS, 15},     {TILE_SWITCH_ON, 13},
    {TILE_SWITCH_OFF, 11},   {TILE_PORTAL, 15},         {TILE_DOOR, 7},
    {TILE_DOOR_OPENED, 7},   {TILE_MAGMA, 13},          {TILE_WATER, 10},
    {TILE_HIGGSJELLO, 9},    {TILE_XRAY_BLOCK, 15},     {TILE_SHOOTBLOCK_ZERO, 15},
    {TILE_SLIME, 6},         {TILE_CRAWLER, 2},         {TILE_DRAGON, 2},
    {TILE_EYEGON, 15},       {TILE_SLUGBOSS, 6},        {TILE_HIVE, 14},
    {TILE_YETI, 11},         {TILE_WALKER, 9},          {TILE_KNIGHTBOSS, 13},
    {TILE_EYEBOSS, 3},       {TILE_GHOSTBOSS, 9},       {TILE_MUMMYBOSS, 6},
    {TILE_COW, 6},           {TILE_KING_OF_OED, 6},
};

// Each colour repeats the tile's colour in PALETTE, so a change there has to be made here too.
const TileWithColour HOTBAR_DEFAULTS[HOTBAR_SIZE] = {
    {TILE_PLAYER, 7},       {TILE_ORB, 14},      {TILE_STONE, 11},        {TILE_STEEL, 2},
    {TILE_BUBBLEFLOOR, 3},  {TILE_SQUIGGLEFLOOR, 9}, {TILE_BRICK, 12},    {TILE_DOOR, 7},
    {TILE_DOOR_OPENED, 7},  {TILE_SLIME, 6},     {TILE_PORTAL, 15},       {TILE_MAGMA, 13},
};

// The order here is independent of the icon's place in the image. ICON_BLANK entries take up a
// slot and so keep the later entries in their positions.
const BarSlot MENU_BAR[MENU_SLOTS] = {
    {MENUITEM_NEW, 0, 16},  {MENUITEM_OPEN, 16, 16}, {MENUITEM_SAVE, 32, 16},
    {MENUITEM_SAVEAS, 48, 16}, {ICON_BLANK, 64, 16}, {MENUITEM_PLAY, 80, 16},
    {MENUITEM_MAP, 48, 32}, {ICON_BLANK, 64, 16},    {MENUITEM_UNDO, 96, 16},
    {MENUITEM_REDO, 112, 16},
};

// Not every entry becomes the current tool: toolBarClicks runs TOOL_EXPORT at once and opens the
// picker for TOOL_COLOR.
const BarSlot TOOL_BAR[TOOL_SLOTS] = {
    {TOOL_PENCIL, 0, 0},     {TOOL_FILL, 16, 0},  {TOOL_TRIGGERS, 32, 0}, {TOOL_VIEWS, 48, 0},
    {TOOL_SAVEPOINTS, 64, 0}, {TOOL_COLOR, 80, 0}, {TOOL_TYPING, 64, 16}, {TOOL_EXPORT, 96, 0},
    {TOOL_RECTANGLE, 112, 0}, {TOOL_LINE, 16, 32}, {TOOL_SELECT, 32, 32},
};

// Holds each colour from 0 to 15 once. pickerClicks tests eight to a row, so index 8, colour 15,
// starts the second row.
const unsigned char PICKER_COLOURS[COLOUR_COUNT] = {0, 11, 2, 7, 4, 6, 10, 9,
                                                    15, 12, 1, 13, 14, 5, 8, 3};

// TOOL_TYPING has no key here. The shortcuts are also written out by hand in barLabel, so a
// changed key needs its label changed as well.
const BarKey BAR_KEYS[] = {
    {TOOL_PENCIL, sf::Keyboard::P},     {TOOL_FILL, sf::Keyboard::F},      {TOOL_TRIGGERS, sf::Keyboard::T},
    {TOOL_VIEWS, sf::Keyboard::V},      {TOOL_SAVEPOINTS, sf::Keyboard::A}, {TOOL_COLOR, sf::Keyboard::C},
    {TOOL_EXPORT, sf::Keyboard::E},     {TOOL_RECTANGLE, sf::Keyboard::R}, {TOOL_LINE, sf::Keyboard::L},
    {TOOL_SELECT, sf::Keyboard::S},     {TOOL_PICK, sf::Keyboard::I},      {MENUITEM_MAP, sf::Keyboard::M},
    {COMMAND_VIEW_NUMBERS, sf::Keyboard::H}, {MENUITEM_PLAY, sf::Keyboard::F5},
};
const std::size_t BAR_KEY_COUNT = sizeof BAR_KEYS / sizeof BAR_KEYS[0];

std::string barLabel(unsigned char id) {
    switch (id) {
        case MENUITEM_NEW: return "New (Ctrl+N)";
        case MENUITEM_OPEN: return "Open (Ctrl+O)";
        case MENUITEM_SAVE: return "Save (Ctrl+S)";
        case MENUITEM_SAVEAS: return "Save As (Ctrl+Shift+S)";
        case MENUITEM_PLAY: return "Play (F5); with Shift: from the pointer";
        case MENUITEM_MAP: return "World map (M)";
        case MENUITEM_UNDO: return "Undo (Ctrl+Z)";
        case MENUITEM_REDO: return "Redo (Ctrl+Y, Ctrl+Shift+Z)";
        case TOOL_PENCIL: return "Pencil (P)";
        case TOOL_FILL: return "Fill (F)";
        case TOOL_TRIGGERS: return "Triggers (T)";
        case TOOL_VIEWS: return "View ids (V); H hides the numbers";
        case TOOL_SAVEPOINTS: return "Save points (A)";
        case TOOL_COLOR: return "Colour (C)";
        case TOOL_TYPING: return "Typing";
        case TOOL_EXPORT: return "Export image (E)";
        case TOOL_RECTANGLE: return "Rectangle (R); again: filled or outline";
        case TOOL_LINE: return "Line (L)";
        case TOOL_SELECT: return "Select (S): Ctrl+C, Ctrl+X, Ctrl+V, Delete";
        // Ids without a label give an empty string, among them TOOL_PICK and COMMAND_VIEW_NUMBERS,
        // which have no square to rest on.
        default: return "";
    }
}

// Results run from 57 to 96 without gaps, matching FIRST_LETTER and LETTER_COUNT. Both cases share
// a tile: 'C' and 'c' give 69, which is letter 12, at column 8 + 4 and row 1 of the sheet.
unsigned char letterTileFor(unsigned int c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned char>(57 + (c - '0'));
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(67 + (c - 'A'));
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(67 + (c - 'a'));
    switch (c) {
        case '!': return 93;
        case '.': return 94;
        case '*': return 95;
        case '-': return 96;
        // typeCharacter ignores a character that yields 0; it handles the space before calling
        // here.
        default: return 0;
    }
}

}  // namespace EditorTables
