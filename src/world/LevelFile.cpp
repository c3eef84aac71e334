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
#include <vector>

#include "world/LevelData.h"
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
    clear(0);
    backupMode = false;
    orbsAtLoad = collectionAtLoad = collectionRedAtLoad = 0;

    if (file->getuint() != kLevelVersion) {
        inEditor = wasInEditor;
        return;
    }
    startX = static_cast<int>(file->getuint());
    startY = static_cast<int>(file->getuint());
    const uint64_t w = file->getuint(), h = file->getuint();

    // Tile pairs, row by row. The world was just cleared, so storing a pair straight into the
    // planes is what set would do; pairs outside the grid are read, counted and dropped.
    for (uint64_t y = 0; w > 0 && y < h && file->bytesLeft() > 0; ++y) {
        std::size_t got;
        const unsigned char* row = file->getBlock(2 * w, &got);
        const std::size_t pairs = (got + 1) / 2;  // a last lone tile byte has an extra byte of 0
        const std::size_t inGridPairs = y < HEIGHT ? std::min<std::size_t>(pairs, WIDTH) : 0;
        unsigned char* tileRow = tiles + (y < HEIGHT ? y * WIDTH : 0);
        unsigned char* extraRow = extras + (y < HEIGHT ? y * WIDTH : 0);
        for (std::size_t x = 0; x < pairs; ++x) {
            const unsigned char id = row[2 * x];
            orbsAtLoad += id == 30;
            collectionAtLoad += id == 102;
            collectionRedAtLoad += id == 110;
            if (x < inGridPairs) {
                liveOrbs += id == 30;
                liveCollection += id == 102;
                liveCollectionRed += id == 110;
                tileRow[x] = id;
                extraRow[x] = 2 * x + 1 < got ? row[2 * x + 1] : 0;
            }
        }
    }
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
        if (cy < HEIGHT) std::copy(row, row + std::min<std::size_t>(got, WIDTH), views + cy * WIDTH);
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
