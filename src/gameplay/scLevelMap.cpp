// The MAP page of the pause menu: every chunk of the rooms the player has entered, in its
// area's colour, with borders between rooms, the player's chunk blinking, and marks for save
// points and portals. Drawn with the sheet's filled cell and letters only.
#include <algorithm>

#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "media/Sprite.h"
#include "world/TileManager.h"
#include "world/WorldAreas.h"
#include "world/WorldGeometry.h"

namespace {

// Where the map may draw, in screen units: below the title, above the room count.
constexpr float kLeft = 12, kTop = 44, kWidth = 336, kHeight = 144;
// A chunk is drawn 2k by k units (near its 15:8 shape); k shrinks to fit, down to kSmallest.
constexpr int kLargest = 12, kSmallest = 2;
constexpr unsigned char kSaveMark = 15, kPortalMark = 0, kHere = 15;

// The colour of an area: rooms are grouped by view id, as their music is.
unsigned char areaColour(unsigned char viewID) { return areaForView(viewID).colour; }

}  // namespace

void scLevel::drawVisitedMap()
{
    ++mapFrame;
    if (!portalTilesFound) {
        portalTilesFound = true;
        for (int y = 0; y < LevelData::HEIGHT; ++y)
            for (int x = 0; x < LevelData::WIDTH; ++x)
                if (levelData.get(x, y) == TILE_PORTAL) portalTiles.push_back({x, y});
    }
    int minX = VisitedMap::COLUMNS, minY = VisitedMap::ROWS, maxX = -1, maxY = -1;
    for (int cy = 0; cy < VisitedMap::ROWS; ++cy)
        for (int cx = 0; cx < VisitedMap::COLUMNS; ++cx)
            if (visitedMap.visited(cx, cy)) {
                minX = std::min(minX, cx);
                maxX = std::max(maxX, cx);
                minY = std::min(minY, cy);
                maxY = std::max(maxY, cy);
            }
    const RoomCount rooms = countRooms(levelData, visitedMap);
    const std::string caption = "ROOMS " + std::to_string(rooms.visited) + " OF " + std::to_string(rooms.total);
    renderTextX(caption, (22.5f - caption.size()) / 2, 12, 11);
    if (maxX < 0) return;

    const sf::Vector2i here = player ? viewCellAt(player->getX() + TILE_SIZE / 2, player->getY() + TILE_SIZE / 2)
                                     : sf::Vector2i(-1, -1);
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    int k = std::min({kLargest, static_cast<int>(kWidth) / (2 * w), static_cast<int>(kHeight) / h});
    float originX, originY;  // screen position of chunk (minX, minY)
    if (k >= kSmallest) {
        originX = kLeft + (kWidth - 2 * k * w) / 2;
        originY = kTop + (kHeight - k * h) / 2;
    } else {
        // Too wide to fit at the smallest size: centred on the player's chunk.
        k = kSmallest;
        originX = kLeft + kWidth / 2 - 2 * k * (here.x - minX) - k;
        originY = kTop + kHeight / 2 - k * (here.y - minY) - k / 2.0f;
    }
    const float cw = 2.0f * k, ch = static_cast<float>(k);
    Sprite* cell = sprWater[8];
    if (!cell) return;
    auto box = [&](float sx, float sy, float bw, float bh, unsigned char colour) {
        if (sx < kLeft || sy < kTop || sx + bw > kLeft + kWidth || sy + bh > kTop + kHeight) return;
        cell->setScale(bw / TILE_SIZE, bh / TILE_SIZE);
        renderSprite(cell, cameraX + sx, cameraY + sy - TILE_SIZE, colour, true);
    };
    const bool blinkOn = (mapFrame / 8) % 2 == 0;
    for (int cy = minY; cy <= maxY; ++cy) {
        for (int cx = minX; cx <= maxX; ++cx) {
            if (!visitedMap.visited(cx, cy)) continue;
            const unsigned char id = levelData.getViewID(cx, cy);
            const float sx = originX + cw * (cx - minX), sy = originY + ch * (cy - minY);
            const unsigned char colour = cx == here.x && cy == here.y && blinkOn ? kHere : areaColour(id);
            // A gap of one unit on the right and below is a border unless the neighbour is a
            // visited chunk of the same room.
            box(sx, sy, cw - 1, ch - 1, colour);
            if (visitedMap.visited(cx + 1, cy) && levelData.getViewID(cx + 1, cy) == id) box(sx + cw - 1, sy, 1, ch - 1, colour);
            if (visitedMap.visited(cx, cy + 1) && levelData.getViewID(cx, cy + 1) == id) box(sx, sy + ch - 1, cw - 1, 1, colour);
        }
    }
    auto mark = [&](int tx, int ty, unsigned char colour) {
        const sf::Vector2i c = viewCellOfTile(tx, ty);
        if (!visitedMap.visited(c.x, c.y)) return;
        const float sx = originX + cw * (c.x - minX) + cw * (tx - c.x * CHUNK_COLUMNS) / CHUNK_COLUMNS;
        const float sy = originY + ch * (c.y - minY) + ch * (ty - c.y * CHUNK_ROWS) / CHUNK_ROWS;
        const float size = std::max(1, k / 4);  // a dot that stays inside its chunk's cell
        box(std::min(sx, originX + cw * (c.x - minX + 1) - 1 - size),
            std::min(sy, originY + ch * (c.y - minY + 1) - 1 - size), size, size, colour);
    };
    for (unsigned i = 0; i < levelData.getSavePointCount(); ++i) {
        const sf::Vector2i p = levelData.getSavePointPositionFromIndex(i);
        mark(p.x, p.y, kSaveMark);
    }
    for (const sf::Vector2i& p : portalTiles) mark(p.x, p.y, kPortalMark);
    cell->setScale(1, 1);
}
