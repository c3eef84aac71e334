#pragma once
// Tile ids, their display names, the editor's tool and menu ids, and TILEMANAGER, which maps a
// tile id to its rectangle on a sprite sheet divided into 32 x 32 cells.
#include <SFML/Graphics/Rect.hpp>
#include <string>

// Tile ids stored in the world's tile plane (0 is empty).
constexpr unsigned char TILE_PLAYER = 1;
constexpr unsigned char TILE_STONE = 2;
constexpr unsigned char TILE_DOOR = 3;
constexpr unsigned char TILE_PORTAL = 4;
constexpr unsigned char TILE_STEEL = 5;
constexpr unsigned char TILE_STEEL_HORIZONTAL = 6;
constexpr unsigned char TILE_STEEL_VERTICAL = 7;
constexpr unsigned char TILE_SWITCH_OFF = 8;
constexpr unsigned char TILE_SWITCH_ON = 9;
constexpr unsigned char TILE_SQUIGGLEFLOOR = 10;
constexpr unsigned char TILE_BUBBLEFLOOR = 11;
constexpr unsigned char TILE_LANDER = 12;
constexpr unsigned char TILE_SLIME = 13;
constexpr unsigned char TILE_CRAWLER = 14;
constexpr unsigned char TILE_POWERUP_JUMP = 15;
constexpr unsigned char TILE_DOOR_OPENED = 17;
constexpr unsigned char TILE_STONEPILLAR = 18;
constexpr unsigned char TILE_ENERGYHOLE_OFF = 19;
constexpr unsigned char TILE_ENERGYHOLE_ON = 20;
constexpr unsigned char TILE_MAGMA = 21;
constexpr unsigned char TILE_SLUGBOSS = 24;
constexpr unsigned char TILE_DRAGON = 25;
constexpr unsigned char TILE_STRONGIUM = 26;
constexpr unsigned char TILE_GHOSTBOSS = 28;
constexpr unsigned char TILE_POWERUP_SHOT = 29;
constexpr unsigned char TILE_ORB = 30;
constexpr unsigned char TILE_DEATH = 31;
constexpr unsigned char TILE_WATER = 32;
constexpr unsigned char TILE_BRICK = 33;
constexpr unsigned char TILE_HIGGSJELLO = 34;
constexpr unsigned char TILE_POWERUP_FIRE = 35;
constexpr unsigned char TILE_POWERUP_XRAY = 36;
constexpr unsigned char TILE_BRACE_RIGHT = 37;
constexpr unsigned char TILE_BRACE_LEFT = 38;
constexpr unsigned char TILE_METAL_DOME = 39;
constexpr unsigned char TILE_HIVE = 40;
constexpr unsigned char TILE_SAVE_LOCATION = 41;
constexpr unsigned char TILE_XRAY_BLOCK = 42;
constexpr unsigned char TILE_STAR_1 = 43;
constexpr unsigned char TILE_STAR_2 = 44;
constexpr unsigned char TILE_STAR_3 = 45;
constexpr unsigned char TILE_YETI = 46;
constexpr unsigned char TILE_KNIGHTBOSS = 48;
constexpr unsigned char TILE_EYEBOSS = 49;
constexpr unsigned char TILE_TUBE_NW = 50;
constexpr unsigned char TILE_TUBE_HORZ = 51;
constexpr unsigned char TILE_TUBE_NE = 52;
constexpr unsigned char TILE_TUBE_VERT = 53;
constexpr unsigned char TILE_TUBE_SE = 54;
constexpr unsigned char TILE_TUBE_SW = 55;
constexpr unsigned char TILE_TUBE_CROSS = 56;
constexpr unsigned char TILE_SHOOTBLOCK_ZERO = 97;
constexpr unsigned char TILE_COLLECTION = 102;
constexpr unsigned char TILE_COW = 103;
constexpr unsigned char TILE_POWERUP_RUN = 104;
constexpr unsigned char TILE_WALKER = 105;
constexpr unsigned char TILE_MOONMAN = 106;
constexpr unsigned char TILE_SKULL = 107;
constexpr unsigned char TILE_EYEGON = 108;
constexpr unsigned char TILE_MUMMYBOSS = 109;
constexpr unsigned char TILE_COLLECTION_RED = 110;
constexpr unsigned char TILE_KING_OF_OED = 111;

// Editor tools, menu items and the empty hotbar icon.
constexpr unsigned char TOOL_PENCIL = 1;
constexpr unsigned char TOOL_FILL = 2;
constexpr unsigned char TOOL_TRIGGERS = 3;
constexpr unsigned char TOOL_COLOR = 4;
constexpr unsigned char TOOL_VIEWS = 5;
constexpr unsigned char TOOL_SAVEPOINTS = 6;
constexpr unsigned char TOOL_EXPORT = 7;
constexpr unsigned char TOOL_TYPING = 8;
constexpr unsigned char MENUITEM_NEW = 10;
constexpr unsigned char MENUITEM_OPEN = 11;
constexpr unsigned char MENUITEM_SAVE = 12;
constexpr unsigned char MENUITEM_SAVEAS = 13;
constexpr unsigned char MENUITEM_PLAY = 14;
constexpr unsigned char MENUITEM_UNDO = 15;
constexpr unsigned char ICON_BLANK = 255;

// Display name of a tile id ("\n" is a line break); ids without a name give their number.
std::string getTileName(unsigned char id);
// Name of a palette colour 0-15; "WHAT?!?" for anything else.
std::string getColorName(int colour);

class TILEMANAGER {
public:
    static constexpr int CELLS = 32;  // the sheet is CELLS x CELLS cells

    TILEMANAGER();

    // The sheet's pixel size; call before registering tiles.
    void setTextureDimensions(unsigned int width, unsigned int height);

    // Registers the tile `id` at sheet cell (column, row), wCells x hCells cells large, and
    // returns its pixel rectangle. A later registration of the same id replaces the earlier one.
    sf::IntRect genTile(unsigned char id, int column, int row);
    sf::IntRect genTile(unsigned char id, int column, int row, int wCells, int hCells);

    // Pixel rectangle / cell rectangle of a registered id; all zero if never registered.
    sf::IntRect getTileIntRect(unsigned char id) const;
    sf::IntRect getTileTextureRect(unsigned char id) const;

    // Pixel rectangle of a cell area, without registering anything.
    sf::IntRect tempRectFromPosition(int column, int row) const;
    sf::IntRect tempRectFromPosition(int column, int row, int wCells, int hCells) const;

    static std::string getTileName(unsigned char id) { return ::getTileName(id); }
    static std::string getColorName(int colour) { return ::getColorName(colour); }

private:
    int cellWidth() const;
    int cellHeight() const;

    unsigned int sheetWidth;
    unsigned int sheetHeight;
    sf::IntRect pixelRects[256];
    sf::IntRect cellRects[256];
};
