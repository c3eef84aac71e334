// The sprite factory's cuts by sheet cell, through the current screen's tile manager.
#include "app/Engine.h"

#include "world/TileManager.h"

// The cell counts set the drawn size, so cw = 2 at TILE_WIDTH 24 is 48 wide. Without a tile
// manager the size stays but the texture rectangle is empty.
Sprite* Engine::createSpriteFromTileRect(GLtexture* texture, int cx, int cy, int cw, int ch,
                                         int ox, int oy) {
    sf::Rect<int> r;
    if (tileManager) r = tileManager->tempRectFromPosition(cx, cy, cw, ch);
    return createSpriteFromRect(texture, cw * TILE_WIDTH, ch * TILE_HEIGHT, r, ox, oy);
}

Sprite* Engine::createSpriteFromTile(GLtexture* texture, unsigned char tile, int ox, int oy) {
    sf::Rect<int> r;
    sf::Rect<int> cells;
    // Here the size also comes from the manager, so without one the sprite is 0 x 0.
    if (tileManager) {
        r = tileManager->getTileIntRect(tile);
        cells = tileManager->getTileTextureRect(tile);
    }
    return createSpriteFromRect(texture, cells.width * TILE_WIDTH, cells.height * TILE_HEIGHT, r,
                                ox, oy);
}
