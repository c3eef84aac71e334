// The sprite factory's cuts by sheet cell, through the current screen's tile manager.
#include "app/Engine.h"

#if __has_include("world/TileManager.h")
#include "world/TileManager.h"
#define QV_HAVE_TILES 1
#endif

Sprite* Engine::createSpriteFromTileRect(GLtexture* texture, int cx, int cy, int cw, int ch,
                                         int ox, int oy) {
    sf::Rect<int> r;
#ifdef QV_HAVE_TILES
    if (tileManager) r = tileManager->tempRectFromPosition(cx, cy, cw, ch);
#endif
    return createSpriteFromRect(texture, cw * TILE_WIDTH, ch * TILE_HEIGHT, r, ox, oy);
}

Sprite* Engine::createSpriteFromTile(GLtexture* texture, unsigned char tile, int ox, int oy) {
    sf::Rect<int> r;
    sf::Rect<int> cells;
#ifdef QV_HAVE_TILES
    if (tileManager) {
        r = tileManager->getTileIntRect(tile);
        cells = tileManager->getTileTextureRect(tile);
    }
#endif
    return createSpriteFromRect(texture, cells.width * TILE_WIDTH, cells.height * TILE_HEIGHT, r,
                                ox, oy);
}
