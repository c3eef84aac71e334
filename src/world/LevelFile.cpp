// The level file form and the backups block of a saved game.
//
// Level file: version 1, player start x and y, W and H, H rows of W (tile id, extra byte) pairs,
// the trigger count and triggers, VW and VH, VH rows of VW view ids, the save point count and
// the save points (x, y, name). Backups block: three lists (prior values, pending changes, saved
// changes), each a count and records of x, y, tile id, colour.
//
// Every count in a file is only a claim: each reading loop also stops at the end of the content,
// so a damaged file costs time in proportion to its size, never to the numbers it holds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "world/LevelData.h"
#include "world/TileTraits.h"
#include "world/WFile.h"

namespace {

constexpr unsigned int kLevelVersion = 1;

void putRecords(WFile* file, const std::vector<Vector4<int>>& list) {
    file->putuint(static_cast<unsigned int>(list.size()));
    for (const Vector4<int>& r : list) {
        file->putuint(static_cast<unsigned int>(r.x));
        file->putuint(static_cast<unsigned int>(r.y));
        file->putuchar(static_cast<unsigned char>(r.z));
        file->putuchar(static_cast<unsigned char>(r.w));
    }
}

void getRecords(WFile* file, std::vector<Vector4<int>>& list) {
    list.clear();
    const unsigned int count = file->getuint();
    for (unsigned int i = 0; i < count && file->bytesLeft() > 0; ++i) {
        Vector4<int> r;
        r.x = static_cast<int>(file->getuint());
        r.y = static_cast<int>(file->getuint());
        r.z = file->getuchar();
        r.w = file->getuchar();
        list.push_back(r);
    }
}

// How many orbs, green and red collection items a run of tile ids holds.
struct ItemCounts {
    unsigned int orbs = 0, collection = 0, collectionRed = 0;
    void add(unsigned char id) {
        orbs += id == ORB_TILE;
        collection += id == GREEN_ITEM_TILE;
        collectionRed += id == RED_ITEM_TILE;
    }
};

// Splits `count` (tile id, extra byte) pairs into the two planes and counts the items. This is
// most of the time a level takes to load, so it is written for the vectoriser: plain loops over
// local values, and the counts kept in bytes over blocks of 240 pairs (a block's count always
// fits in a byte; 240 is a whole number of vector widths) before they are added up.
void splitPairs(const unsigned char* __restrict pairs, std::size_t count, unsigned char* __restrict tileRow,
                unsigned char* __restrict extraRow, ItemCounts& counts) {
    for (std::size_t x = 0; x < count; ++x) {
        tileRow[x] = pairs[2 * x];
        extraRow[x] = pairs[2 * x + 1];
    }
    for (std::size_t block = 0; block < count; block += 240) {
        const std::size_t end = std::min<std::size_t>(count, block + 240);
        unsigned char orbs = 0, collection = 0, collectionRed = 0;
        for (std::size_t x = block; x < end; ++x) {
            const unsigned char id = tileRow[x];
            orbs += id == ORB_TILE;
            collection += id == GREEN_ITEM_TILE;
            collectionRed += id == RED_ITEM_TILE;
        }
        counts.orbs += orbs;
        counts.collection += collection;
        counts.collectionRed += collectionRed;
    }
}

}  // namespace

bool LevelData::saveToFile(const std::string& path) {
    WFile file;
    file.open(path, FILEIO_WRITE);
    if (!file.opened()) {
        std::printf("Failed to open LevelData for writing.\n");
        return false;
    }
    saveToHandle(&file);
    if (!file.close()) {
        std::printf("Failed to open LevelData for writing.\n");
        return false;
    }
    return true;
}

bool LevelData::loadFromFile(const std::string& path) {
    backupMode = false;
    WFile file;
    file.open(path, FILEIO_READ);
    if (!file.opened()) {
        std::printf("Failed to read LevelData from file.\n");
        return false;
    }
    loadFromHandle(&file);
    file.close();
    backupMode = true;
    return true;
}

void LevelData::saveToHandle(WFile* file) {
    const unsigned int w = getoptimalwidth(), h = getoptimalheight();
    file->putuint(kLevelVersion);
    file->putuint(static_cast<unsigned int>(startX));
    file->putuint(static_cast<unsigned int>(startY));
    file->putuint(w);
    file->putuint(h);
    std::vector<unsigned char> row(2 * w);
    for (unsigned int y = 0; y < h; ++y) {
        const int base = static_cast<int>(y) * WIDTH;
        for (unsigned int x = 0; x < w; ++x) {
            row[2 * x] = tiles[base + x];
            row[2 * x + 1] = extras[base + x];
        }
        file->putNSData(row);
    }

    file->putuint(static_cast<unsigned int>(triggers.size()));
    for (const Trigger& t : triggers) {
        file->putuint(static_cast<unsigned int>(t.x1));
        file->putuint(static_cast<unsigned int>(t.y1));
        file->putuint(static_cast<unsigned int>(t.x2));
        file->putuint(static_cast<unsigned int>(t.y2));
    }

    const unsigned int vw = getViewDataWidth(), vh = getViewDataHeight();
    file->putuint(vw);
    file->putuint(vh);
    for (unsigned int cy = 0; cy < vh; ++cy) file->putNSData(views + cy * WIDTH, vw);

    file->putuint(static_cast<unsigned int>(savePointNames.size()));
    for (std::size_t i = 0; i < savePointNames.size(); ++i) {
        file->putuint(static_cast<unsigned int>(savePointPositions[i].x));
        file->putuint(static_cast<unsigned int>(savePointPositions[i].y));
        file->putstring(savePointNames[i]);
    }
}

void LevelData::loadFromHandle(WFile* file) {
    const bool wasInEditor = inEditor;
    inEditor = false;
    // As clear(0), except that the tile and extra planes are emptied below only where the file
    // does not fill them: a full level would otherwise be written twice.
    clearAllButTheTilePlanes();
    backupMode = false;
    orbsAtLoad = collectionAtLoad = collectionRedAtLoad = 0;

    if (file->getuint() != kLevelVersion) {
        std::memset(tiles, 0, sizeof tiles);
        std::memset(extras, 0, sizeof extras);
        inEditor = wasInEditor;
        return;
    }
    startX = static_cast<int>(file->getuint());
    startY = static_cast<int>(file->getuint());
    const uint64_t w = file->getuint(), h = file->getuint();

    // Tile pairs, row by row. The world was just cleared, so storing a pair straight into the
    // planes is what set would do; pairs outside the grid are read, counted and dropped.
    ItemCounts inGrid, outside;
    std::vector<int> filledInRow(HEIGHT, 0);
    for (uint64_t y = 0; w > 0 && y < h && file->bytesLeft() > 0; ++y) {
        std::size_t got;
        const unsigned char* row = file->getBlock(2 * w, &got);
        std::size_t stored = 0;
        if (y < HEIGHT) {
            stored = std::min<std::size_t>(got / 2, WIDTH);
            splitPairs(row, stored, tiles + y * WIDTH, extras + y * WIDTH, inGrid);
            if (stored < WIDTH && got % 2 == 1) {  // a last lone tile byte; its extra byte is 0
                tiles[y * WIDTH + stored] = row[got - 1];
                extras[y * WIDTH + stored] = 0;
                inGrid.add(row[got - 1]);
                got -= 1;
                ++stored;
            }
            filledInRow[y] = static_cast<int>(stored);
        }
        for (std::size_t i = 2 * stored; i < got; i += 2) outside.add(row[i]);
    }
    for (int y = 0; y < HEIGHT; ++y) {
        const int from = filledInRow[y];
        std::memset(tiles + y * WIDTH + from, 0, WIDTH - from);
        std::memset(extras + y * WIDTH + from, 0, WIDTH - from);
    }
    liveOrbs = static_cast<int>(inGrid.orbs);
    liveCollection = static_cast<int>(inGrid.collection);
    liveCollectionRed = static_cast<int>(inGrid.collectionRed);
    orbsAtLoad = inGrid.orbs + outside.orbs;
    collectionAtLoad = inGrid.collection + outside.collection;
    collectionRedAtLoad = inGrid.collectionRed + outside.collectionRed;
    std::printf("gameOrbCount: %i\n", orbsAtLoad);
    std::printf("gameCollectionCount: %i\n", collectionAtLoad);
    std::printf("gameCollectionCountRed: %i\n", collectionRedAtLoad);

    const unsigned int n = file->getuint();
    for (unsigned int i = 0; i < n && file->bytesLeft() > 0; ++i) {
        const int x1 = static_cast<int>(file->getuint()), y1 = static_cast<int>(file->getuint());
        const int x2 = static_cast<int>(file->getuint()), y2 = static_cast<int>(file->getuint());
        addTrigger(x1, y1, x2, y2);
    }

    const uint64_t vw = file->getuint(), vh = file->getuint();
    for (uint64_t cy = 0; vw > 0 && cy < vh && file->bytesLeft() > 0; ++cy) {
        std::size_t got;
        const unsigned char* row = file->getBlock(vw, &got);
        if (cy >= HEIGHT) continue;
        const int stored = static_cast<int>(std::min<std::size_t>(got, WIDTH));
        std::copy(row, row + stored, views + cy * WIDTH);
        markViewsUsed(stored, static_cast<int>(cy) + 1);
    }

    const unsigned int s = file->getuint();
    for (unsigned int i = 0; i < s && file->bytesLeft() > 0; ++i) {
        const int x = static_cast<int>(file->getuint()), y = static_cast<int>(file->getuint());
        savePointNames.push_back(file->getstring());
        savePointPositions.push_back(sf::Vector2i(x, y));
    }

    backupMode = true;
    inEditor = wasInEditor;
}

void LevelData::saveBackupsAndStuff(WFile* file) const {
    putRecords(file, priorValues);
    putRecords(file, pendingChanges);
    putRecords(file, savedChanges);
}

void LevelData::loadBackupsAndStuff(WFile* file) {
    getRecords(file, priorValues);
    getRecords(file, pendingChanges);
    getRecords(file, savedChanges);
}
