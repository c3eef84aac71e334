/*
 * Turns tile ids and colour numbers into display names, and tile ids into rectangles on a sprite
 * sheet. The names come from constant tables and need no object. The rectangles depend on state:
 * the sheet size sets the cell size, and registering a tile stores both its pixel and its cell
 * rectangle under its id, from which the getters copy them.
 */
#include "world/TileManager.h"

namespace {

// Fills the slots of ids 16, 22 and 23, so that the names after them keep their positions.
const char* const kSeeNot = "You shouldn't be able\nto see this.";

// Display names of the tile ids 0-56; ids from 57 on are looked up in kLaterNames.
const char* const kTileNames[] = {
    "Nothing", "Player", "Stone", "Door", "Portal.", "Stee", "Horizontal Steel", "Vertical Steel",
    "Off Switch", "On Switch", "Squiggle Floor", "Bubble Floor", "Lander", "Slime", "Crawler",
    "Jump Powerup", kSeeNot, "Opened Door", "Stone Pillar", "Empty hole", "Energyhole On", "Magma",
    kSeeNot, kSeeNot, "Slug Boss", "Dragon Thing", "Strongium", "Magma Boss", "Ghost Boss",
    "Shoot Powerup.", "Health Orb", "Touch & Die", "Water", "Brick", "Higgs Jello", "Fire Powerup",
    "X-Ray Powerup", "Right Brace", "Left Brace", "Metal Dome", "Hive", "Save Location",
    "X-Ray Block", "Star 1", "Star 2", "Star 3", "Yeti", "Dragon Fireball", "Knight Boss",
    "Eye Boss", "Tube NW", "Tube HORZ", "Tube NE", "Tube VERT", "Tube SE", "Tube SW", "Glass Tube",
};

struct NamedTile {
    unsigned char id;
    const char* name;
};

// Named ids above the letter tiles; every other id is shown as its number.
const NamedTile kLaterNames[] = {
    {97, "Shootblock - 0"}, {98, "Shootblock - 1"}, {99, "Shootblock - 2"},
    {100, "Shootblock - 3"}, {101, "Shootblock - 4"}, {102, "Vibrating Square"},
    {103, "Almight Cow"}, {104, "Run Powerup"}, {105, "Walker Enemy"},
    {106, "Moonman of Oed"}, {107, "SKULL!"}, {112, "I'll be bahck"},
};

const char* const kColorNames[16] = {
    "Black", "DarkRed", "Red", "Pink", "Tan", "Green", "Lime", "Cyan",
    "DarkBlue", "Violet", "Blue", "Gray", "DarkGray", "Orange", "Yellow", "White",
};

}  // namespace

std::string getTileName(unsigned char id) {
    // The id is the index, so the bound follows the table's length; a name inserted in the middle
    // would shift every later one.
    if (id < sizeof kTileNames / sizeof kTileNames[0]) return kTileNames[id];
    for (const NamedTile& t : kLaterNames)
        if (t.id == id) return t.name;
    // For example, 60 is in neither table and gives "60".
    return std::to_string(id);
}

std::string getColorName(int colour) {
    if (colour < 0 || colour > 15) return "WHAT?!?";
    return kColorNames[colour];
}

TILEMANAGER::TILEMANAGER() : sheetWidth(0), sheetHeight(0), pixelRects(), cellRects() {}

// Pixel rectangles already registered keep the old cell size; only later registrations and
// temporary rectangles use the new one.
void TILEMANAGER::setTextureDimensions(unsigned int width, unsigned int height) {
    sheetWidth = width;
    sheetHeight = height;
}

// Whole-number division: a sheet 1000 pixels wide gives cells of 31, leaving the last 8 pixels
// outside the grid.
int TILEMANAGER::cellWidth() const { return static_cast<int>(sheetWidth / CELLS); }
int TILEMANAGER::cellHeight() const { return static_cast<int>(sheetHeight / CELLS); }

sf::IntRect TILEMANAGER::genTile(unsigned char id, int column, int row) {
    return genTile(id, column, row, 1, 1);
}

sf::IntRect TILEMANAGER::genTile(unsigned char id, int column, int row, int wCells, int hCells) {
    pixelRects[id] = tempRectFromPosition(column, row, wCells, hCells);
    cellRects[id] = sf::IntRect(column, row, wCells, hCells);
    return pixelRects[id];
}

sf::IntRect TILEMANAGER::getTileIntRect(unsigned char id) const { return pixelRects[id]; }
// The result is in cells, not pixels, and does not depend on the sheet size.
sf::IntRect TILEMANAGER::getTileTextureRect(unsigned char id) const { return cellRects[id]; }

sf::IntRect TILEMANAGER::tempRectFromPosition(int column, int row) const {
    return tempRectFromPosition(column, row, 1, 1);
}

sf::IntRect TILEMANAGER::tempRectFromPosition(int column, int row, int wCells, int hCells) const {
    const int cw = cellWidth(), ch = cellHeight();
    // On a 1024 x 1024 sheet cells are 32 pixels, so column 3, row 2, 2 x 1 cells gives left 96,
    // top 64, width 64, height 32.
    return sf::IntRect(column * cw, row * ch, wCells * cw, hCells * ch);
}
