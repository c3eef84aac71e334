/*
 * Registers the sheet cells on a tile manager, then uses that manager to find a placed tile's
 * picture and colour. Liquids also depend on the tile above them.
 */
#include "editor/TileLook.h"

#include "editor/EditorTables.h"
#include "world/LevelData.h"
#include "world/TileManager.h"

void registerEditorTiles(TILEMANAGER& tiles, unsigned int sheetWidth, unsigned int sheetHeight) {
    tiles.setTextureDimensions(sheetWidth, sheetHeight);
    for (std::size_t i = 0; i < EditorTables::SHEET_CELL_COUNT; ++i) {
        const SheetCell& c = EditorTables::SHEET_CELLS[i];
        tiles.genTile(c.tile, c.column, c.row, c.width, c.height);
    }
    // The last letter, i = 39, is tile 96 at column 15, row 4.
    for (int i = 0; i < EditorTables::LETTER_COUNT; ++i) {
        tiles.genTile(static_cast<unsigned char>(EditorTables::FIRST_LETTER + i), EditorTables::LETTER_COLUMN + i % 8,
                      i / 8);
    }
}

bool editorTileLook(const LevelData& w, const TILEMANAGER& tiles, int x, int y, sf::IntRect& rect, int& colour) {
    unsigned char id = w.get(x, y);
    if (id == 0) return false;
    int c = w.getColor(x, y);
    sf::IntRect cell = tiles.getTileTextureRect(id);
    int dx = 0, dy = 0;
    unsigned char above = w.get(x, y - 1);
    if (id == TILE_HIGGSJELLO || id == TILE_MAGMA) {
        // The stored colour is overridden: the pencil writes 15 for magma, yet it shows as 13.
        c = id == TILE_HIGGSJELLO ? 9 : 13;
        // Under something other than an X-ray block the surface cell gives way to the body.
        if (above != 0 && above != TILE_XRAY_BLOCK) dx = 3;
    } else if (id == TILE_WATER) {
        c = 10;
        if (above != 0) {
            dx = 7;
            dy = -1;
        }
    }
    rect = (dx || dy) ? tiles.tempRectFromPosition(cell.left + dx, cell.top + dy, cell.width, cell.height)
                      : tiles.getTileIntRect(id);
    colour = c;
    // By now rect and colour are written even when the result is false; an empty tile returns
    // earlier and leaves both untouched.
    return rect.width > 0 && rect.height > 0;
}
