/*
 * Holds one level as flat planes of bytes for tiles, extras and view IDs, together with its
 * triggers, save points and player start. Tile edits go through set, which checks the bounds,
 * keeps the live item counts right and, in the editor, records the old value for undo. A second,
 * separate journal belongs to changeTileAt: restore takes its changes back and applyAllChanges
 * puts them on again. The view plane also tracks how much of it has been used, which limits what
 * has to be cleared and scanned.
 */
#include "world/LevelData.h"

#include "world/TileTraits.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>

unsigned int SAVEDGAMESLOT = 0;
int SAVEDGAMESTATS = 1;

// Reserved name for the player start: both save point lookups test for the start before they
// search the lists.
const char* const LevelData::SPAWN_NAME = "SPAWNLOCATIONSARESUPERCOOLANDSTUFFWOOOOTURTLES";

namespace {

constexpr int kIndexLimit = LevelData::WIDTH * LevelData::HEIGHT;

// Rows lie one after another. There is no bounds check, so callers test the coordinates first.
inline int indexOf(int x, int y) { return y * LevelData::WIDTH + x; }

// Adjusts a live count for the tile `counted` when a tile changes from `from` to `to`.
inline void keepCount(int& count, unsigned char counted, unsigned char from, unsigned char to) {
    if (from == counted && to != counted) --count;
    if (to == counted && from != counted) ++count;
}

}  // namespace

LevelData::LevelData()
    : inEditor(false), undoLevel(0), liveOrbs(0), liveCollection(0), liveCollectionRed(0),
      orbsAtLoad(0), collectionAtLoad(0), collectionRedAtLoad(0), extentX(0), extentY(0),
      startX(-2), startY(-2), backupMode(false), viewsUsedW(0), viewsUsedH(0) {
    std::memset(tiles, 0, sizeof tiles);
    std::memset(extras, 0, sizeof extras);
    std::memset(views, NO_VIEW, sizeof views);
}

bool LevelData::inGrid(int x, int y) { return x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT; }
bool LevelData::inViewPlane(int cx, int cy) { return inGrid(cx, cy); }

// Must run before the write, since it saves the tile and its extra byte as they are, tagged with
// the current undo level. The position has to be inside the grid.
void LevelData::recordUndo(int x, int y) {
    if (!inEditor) return;
    const int i = indexOf(x, y);
    undoRecords.push_back({x, y, tiles[i], extras[i], undoLevel});
}

unsigned char LevelData::get(int x, int y) const { return inGrid(x, y) ? tiles[indexOf(x, y)] : 0; }

void LevelData::set(int x, int y, unsigned char id) {
    if (!inGrid(x, y)) return;
    unsigned char& tile = tiles[indexOf(x, y)];
    // The counts and the undo record need the old tile, so they come before the assignment.
    keepCount(liveOrbs, ORB_TILE, tile, id);
    keepCount(liveCollection, GREEN_ITEM_TILE, tile, id);
    keepCount(liveCollectionRed, RED_ITEM_TILE, tile, id);
    recordUndo(x, y);
    tile = id;
}

// An extra byte packs the colour in its low four bits and four flags above it: 0xA5 is colour 5
// with flags 1 and 3 set.
unsigned char LevelData::getColor(int x, int y) const { return getExtra(x, y) & 15; }

void LevelData::setColor(int x, int y, unsigned char colour) {
    if (!inGrid(x, y)) return;
    recordUndo(x, y);
    unsigned char& extra = extras[indexOf(x, y)];
    extra = static_cast<unsigned char>((extra & 0xF0) | (colour & 15));
}

unsigned char LevelData::getExtraBit(int x, int y, int bit) const {
    if (bit < 0 || bit > 3) return 0;
    return (getExtra(x, y) >> (4 + bit)) & 1;
}

void LevelData::setExtraBit(int x, int y, int bit, unsigned char value) {
    if (!inGrid(x, y) || bit < 0 || bit > 3) return;
    recordUndo(x, y);
    unsigned char& extra = extras[indexOf(x, y)];
    const unsigned char mask = static_cast<unsigned char>(1 << (4 + bit));
    extra = value ? (extra | mask) : (extra & ~mask);
}

unsigned char LevelData::getExtra(int x, int y) const { return inGrid(x, y) ? extras[indexOf(x, y)] : 0; }

// Unlike setColor and setExtraBit this makes no undo record.
void LevelData::setExtra(int x, int y, unsigned char extra) {
    if (inGrid(x, y)) extras[indexOf(x, y)] = extra;
}

unsigned char LevelData::getViewID(int cx, int cy) const {
    return inViewPlane(cx, cy) ? views[indexOf(cx, cy)] : NO_VIEW;
}

// Erasing with NO_VIEW does not shrink the used area, so that area may be larger than the views
// that are left.
void LevelData::setViewID(int cx, int cy, unsigned char id) {
    if (!inViewPlane(cx, cy)) return;
    views[indexOf(cx, cy)] = id;
    if (id != NO_VIEW) markViewsUsed(cx + 1, cy + 1);
}

// Clearing and measuring look at this area only, so views written to the plane without setViewID
// need this call too.
void LevelData::markViewsUsed(int columns, int rows) {
    viewsUsedW = std::max(viewsUsedW, columns);
    viewsUsedH = std::max(viewsUsedH, rows);
}

void LevelData::clear(unsigned char id) {
    if (inEditor) {
        // Each tile goes through set so the editor can take the clearing back.
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x) set(x, y, id);
    } else {
        std::memset(tiles, id, sizeof tiles);
    }
    // The extras are zeroed after the loop because set has to record their old values for undo.
    // Triggers, save points and views are not recorded and do not come back.
    std::memset(extras, 0, sizeof extras);
    // Zeroes the live counts as well, so the counts for the new plane have to be set after it.
    clearAllButTheTilePlanes();
    // The counts follow what the plane now holds.
    liveOrbs = id == ORB_TILE ? kIndexLimit : 0;
    liveCollection = id == GREEN_ITEM_TILE ? kIndexLimit : 0;
    liveCollectionRed = id == RED_ITEM_TILE ? kIndexLimit : 0;
}

// Leaves tiles, extras and undo records alone. The live counts become 0 whatever the tile plane
// holds, so a caller that keeps its tiles must set them again.
void LevelData::clearAllButTheTilePlanes() {
    for (int cy = 0; cy < viewsUsedH; ++cy) std::memset(views + indexOf(0, cy), NO_VIEW, viewsUsedW);
    viewsUsedW = viewsUsedH = 0;
    triggers.clear();
    savePointNames.clear();
    savePointPositions.clear();
    priorValues.clear();
    pendingChanges.clear();
    savedChanges.clear();
    startX = startY = -1;
    liveOrbs = liveCollection = liveCollectionRed = 0;
}

void LevelData::fill(int x, int y, unsigned char id, unsigned char colour) {
    if (!inGrid(x, y)) return;
    const unsigned char startTile = get(x, y), startColour = getColor(x, y);
    // Without this the filled tiles would still match the start and be queued again and again.
    if (startTile == id && startColour == colour) return;
    auto matches = [&](int i) { return tiles[i] == startTile && (extras[i] & 15) == startColour; };

    // First in, first out over packed grid indices. A neighbour is queued only while it still
    // matches; filled tiles never match again, so this fills the same tiles in the same order
    // as queueing every neighbour and testing it when taken.
    std::vector<int> queue;
    queue.reserve(1 << 16);
    queue.push_back(indexOf(x, y));
    const auto started = std::chrono::steady_clock::now();
    for (std::size_t head = 0; head < queue.size(); ++head) {
        if ((head & 1023) == 0 &&
            std::chrono::steady_clock::now() - started > std::chrono::milliseconds(2000))
            return;  // give up; the rest stays unfilled
        const int i = queue[head];
        // Several neighbours can queue a tile before its turn comes; the later copies no longer
        // match and are dropped here.
        if (!matches(i)) continue;
        const int px = i % WIDTH, py = i / WIDTH;
        set(px, py, id);
        setColor(px, py, colour);
        // The edge tests are needed because the indices are flat: i - 1 at column 0 is the last
        // tile of the row above.
        if (px > 0 && matches(i - 1)) queue.push_back(i - 1);
        if (py > 0 && matches(i - WIDTH)) queue.push_back(i - WIDTH);
        if (px < WIDTH - 1 && matches(i + 1)) queue.push_back(i + 1);
        if (py < HEIGHT - 1 && matches(i + WIDTH)) queue.push_back(i + WIDTH);
    }
}

// Reshapes one steel or tube tile to suit its four neighbours and leaves other tiles alone.
// Neighbours count by class, not by shape, so tiles can be regridded in any order, but each needs
// its own call.
void LevelData::regrid(int x, int y) {
    const unsigned char id = get(x, y);
    bool (*sameClass)(unsigned char);
    if (is_steel(id))
        sameClass = is_steel;
    else if (is_tube(id))
        sameClass = is_tube;
    else
        return;
    auto has = [&](int nx, int ny) { return inGrid(nx, ny) && sameClass(get(nx, ny)); };
    const bool L = has(x - 1, y), U = has(x, y - 1), R = has(x + 1, y), D = has(x, y + 1);
    const bool horizontal = (L || R) && !U && !D;
    const bool vertical = (U || D) && !L && !R;
    unsigned char shape;
    if (is_steel(id)) {
        // Steel has no corner shapes: alone, or with neighbours on both axes, it becomes
        // TILE_STEEL.
        shape = horizontal ? TILE_STEEL_HORIZONTAL : vertical ? TILE_STEEL_VERTICAL : TILE_STEEL;
    } else if (horizontal) {
        shape = TILE_TUBE_HORZ;
    } else if (vertical) {
        shape = TILE_TUBE_VERT;
    } else {
        // Corners, indexed by the neighbours present: bit 0 left, 1 up, 2 right, 3 down.
        const int mask = (L ? 1 : 0) | (U ? 2 : 0) | (R ? 4 : 0) | (D ? 8 : 0);
        // Left and down give 1 + 8 = 9 and so TILE_TUBE_NE. No neighbours, or three or four, end
        // at the cross.
        switch (mask) {
            case 1 | 2: shape = TILE_TUBE_SE; break;
            case 2 | 4: shape = TILE_TUBE_SW; break;
            case 1 | 8: shape = TILE_TUBE_NE; break;
            case 4 | 8: shape = TILE_TUBE_NW; break;
            default: shape = TILE_TUBE_CROSS; break;
        }
    }
    set(x, y, shape);
}

// The range tests rely on the ids of a class lying together, with the named tiles at both ends.
bool LevelData::is_steel(unsigned char id) { return id >= TILE_STEEL && id <= TILE_STEEL_VERTICAL; }
bool LevelData::is_tube(unsigned char id) { return id >= TILE_TUBE_NW && id <= TILE_TUBE_CROSS; }
bool LevelData::isASCII(unsigned char id) { return id == 0 || (id >= 57 && id <= 96); }

bool LevelData::isBlock(unsigned char id) { return tileTraits(id).block; }

bool LevelData::tileIsSolid(int x, int y) const { return tileTraits(get(x, y)).solid; }

bool LevelData::tileIsAction(int x, int y) const { return tileTraits(get(x, y)).action; }

namespace {

// Index of the last byte of `row` (of `length` bytes) that differs from `empty`, or -1. Compares
// eight bytes at a time: the extents scan whole planes on every save.
#if defined(__clang__)
__attribute__((no_sanitize("coverage")))  // a plain scan: nothing for a fuzzer to learn here
#endif
int lastDifferent(const unsigned char* row, int length, unsigned char empty) {
    // The product repeats the byte in all eight places, so byte order does not matter to the
    // comparison.
    const uint64_t emptyWord = 0x0101010101010101ULL * empty;
    int end = length;
    while (end >= 8) {
        uint64_t word;
        std::memcpy(&word, row + end - 8, 8);
        // With 20 bytes and the last different one at 9, bytes 12 to 19 are skipped as a block,
        // bytes 4 to 11 stop this loop, and the byte loop walks back from 11 to return 9.
        if (word != emptyWord) break;
        end -= 8;
    }
    while (end > 0 && row[end - 1] == empty) --end;
    return end - 1;
}

}  // namespace

// Only raises the extents, so the level's size does not shrink here when outer tiles are erased.
// Tile 0 counts as empty.
void LevelData::scanExtents() {
    for (int y = 0; y < HEIGHT; ++y) {
        const int x = lastDifferent(tiles + indexOf(0, y), WIDTH, 0);
        if (x < 0) continue;
        extentX = std::max(extentX, static_cast<unsigned int>(x));
        extentY = std::max(extentY, static_cast<unsigned int>(y));
    }
}

unsigned int LevelData::getoptimalwidth() {
    scanExtents();
    return extentX + 1;
}

unsigned int LevelData::getoptimalheight() {
    scanExtents();
    return extentY + 1;
}

// Scans the used area only, since the rest holds NO_VIEW. A plane without views still has width 1,
// and height 1 below.
unsigned int LevelData::getViewDataWidth() const {
    int widest = 0;
    for (int cy = 0; cy < viewsUsedH; ++cy)
        widest = std::max(widest, lastDifferent(views + indexOf(0, cy), viewsUsedW, NO_VIEW) + 1);
    return widest > 0 ? static_cast<unsigned int>(widest) : 1;
}

unsigned int LevelData::getViewDataHeight() const {
    for (int cy = viewsUsedH - 1; cy >= 0; --cy)
        if (lastDifferent(views + indexOf(0, cy), viewsUsedW, NO_VIEW) >= 0) return static_cast<unsigned int>(cy) + 1;
    return 1;
}

const unsigned char* LevelData::getTilePlane() const { return tiles; }
const unsigned char* LevelData::getExtraPlane() const { return extras; }

sf::Vector2i LevelData::getPlayerStart() const { return sf::Vector2i(startX, startY); }

void LevelData::setPlayerStart(int x, int y) {
    startX = x;
    startY = y;
}

void LevelData::addTrigger(int x1, int y1, int x2, int y2) {
    if (x1 == x2 && y1 == y2) return;
    triggers.push_back({x1, y1, x2, y2});
}

void LevelData::deleteTrigger(int x, int y) {
    triggers.erase(std::remove_if(triggers.begin(), triggers.end(),
                                  [&](const Trigger& t) {
                                      return (t.x1 == x && t.y1 == y) || (t.x2 == x && t.y2 == y);
                                  }),
                   triggers.end());
}

unsigned int LevelData::getTriggerNumber() const { return static_cast<unsigned int>(triggers.size()); }

Trigger LevelData::getTriggerAtPosition(unsigned int i) const {
    // i is a place in the list, not in the level; past the end every coordinate is -5.
    return i < triggers.size() ? triggers[i] : Trigger{-5, -5, -5, -5};
}

// Keeps names and positions unique: older entries with the same place or name go first, so setting
// a known name elsewhere moves it. An entry with an empty name is taken out again by
// fixSavePoints, which makes an empty name the way to delete a save point.
void LevelData::setSavePoint(int x, int y, const std::string& name) {
    const sf::Vector2i at(x, y);
    // Going backwards, an erase shifts only entries already looked at. The two lists run in
    // parallel and must be erased together.
    for (std::size_t i = savePointNames.size(); i-- > 0;) {
        if (savePointPositions[i] == at || savePointNames[i] == name) {
            savePointNames.erase(savePointNames.begin() + static_cast<long>(i));
            savePointPositions.erase(savePointPositions.begin() + static_cast<long>(i));
        }
    }
    savePointNames.push_back(name);
    savePointPositions.push_back(at);
    fixSavePoints();
}

void LevelData::fixSavePoints() {
    for (std::size_t i = savePointNames.size(); i-- > 0;) {
        if (savePointNames[i].empty()) {
            savePointNames.erase(savePointNames.begin() + static_cast<long>(i));
            savePointPositions.erase(savePointPositions.begin() + static_cast<long>(i));
        }
    }
}

sf::Vector2i LevelData::getSavePointPositionFromName(const std::string& name) const {
    if (name == SPAWN_NAME) return getPlayerStart();
    for (std::size_t i = 0; i < savePointNames.size(); ++i)
        if (savePointNames[i] == name) return savePointPositions[i];
    return sf::Vector2i(-1, -1);
}

std::string LevelData::getSavePointNameFromPosition(int x, int y) const {
    if (x == startX && y == startY) return SPAWN_NAME;
    for (std::size_t i = 0; i < savePointPositions.size(); ++i)
        if (savePointPositions[i] == sf::Vector2i(x, y)) return savePointNames[i];
    return std::string();
}

unsigned int LevelData::getSavePointCount() const { return static_cast<unsigned int>(savePointNames.size()); }

std::string LevelData::getSavePointNameFromIndex(unsigned int i) const {
    return i < savePointNames.size() ? savePointNames[i] : std::string();
}

sf::Vector2i LevelData::getSavePointPositionFromIndex(unsigned int i) const {
    return i < savePointPositions.size() ? savePointPositions[i] : sf::Vector2i(-1, -1);
}

unsigned int LevelData::getOrbCount() const { return orbsAtLoad; }
unsigned int LevelData::getCollectionCount() const { return collectionAtLoad; }
unsigned int LevelData::getCollectionRedCount() const { return collectionRedAtLoad; }
int LevelData::getLiveOrbCount() const { return liveOrbs; }
int LevelData::getLiveCollectionCount() const { return liveCollection; }
int LevelData::getLiveCollectionRedCount() const { return liveCollectionRed; }

void LevelData::setInEditor(bool on) { inEditor = on; }
bool LevelData::getInEditor() const { return inEditor; }
void LevelData::increaseUndoLevel() { ++undoLevel; }
int LevelData::getUndoLevel() const { return undoLevel; }
const std::vector<Vector5<int>>& LevelData::getUndoRecords() const { return undoRecords; }

// Steps back one level: from 3 to 2, records tagged 3 are put back and removed, while those tagged
// 2 stay. An action therefore needs the level raised before it, or it is undone together with the
// one before. Recording is off meanwhile, as set would otherwise add to the list being walked;
// editor mode is on at the end whatever it was.
void LevelData::performUndo() {
    inEditor = false;
    --undoLevel;
    // Newest first, so a tile changed several times in one action ends as it was before it.
    for (std::size_t i = undoRecords.size(); i-- > 0;) {
        const Vector5<int>& r = undoRecords[i];
        if (r.v <= undoLevel) continue;
        set(r.x, r.y, static_cast<unsigned char>(r.z));
        setExtra(r.x, r.y, static_cast<unsigned char>(r.w));
    }
    undoRecords.erase(std::remove_if(undoRecords.begin(), undoRecords.end(),
                                     [&](const Vector5<int>& r) { return r.v > undoLevel; }),
                      undoRecords.end());
    // From level 0 the step goes to -1, which still takes back the records tagged 0.
    if (undoLevel < 0) undoLevel = 0;
    inEditor = true;
}

void LevelData::clearUndoes() {
    undoLevel = 0;
    undoRecords.clear();
}

void LevelData::setBackupMode(bool on) { backupMode = on; }
bool LevelData::getBackupMode() const { return backupMode; }
const std::vector<Vector4<int>>& LevelData::getPriorValues() const { return priorValues; }
const std::vector<Vector4<int>>& LevelData::getPendingChanges() const { return pendingChanges; }
const std::vector<Vector4<int>>& LevelData::getSavedChanges() const { return savedChanges; }

namespace {

void removeAt(std::vector<Vector4<int>>& list, int x, int y) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Vector4<int>& r) { return r.x == x && r.y == y; }),
               list.end());
}

bool holds(const std::vector<Vector4<int>>& list, int x, int y) {
    return std::any_of(list.begin(), list.end(),
                       [&](const Vector4<int>& r) { return r.x == x && r.y == y; });
}

}  // namespace

void LevelData::changeTileAt(int x, int y, unsigned char id, unsigned char colour) {
    if (backupMode) {
        // The first prior value and the last pending change are kept: a tile that goes from 5 to 7
        // to 9 has prior 5 and pending 9. This comes before the write because get must see the old
        // tile.
        if (!holds(priorValues, x, y)) priorValues.push_back({x, y, get(x, y), getColor(x, y)});
        removeAt(pendingChanges, x, y);
        pendingChanges.push_back({x, y, id, colour});
    }
    set(x, y, id);
    setColor(x, y, colour);
}

// Merges the pending changes into the saved ones, where a newer change replaces an older one at
// the same place. The pending list itself stays until clearBackups or restore.
void LevelData::backupBackups() {
    for (const Vector4<int>& r : pendingChanges) removeAt(savedChanges, r.x, r.y);
    savedChanges.insert(savedChanges.end(), pendingChanges.begin(), pendingChanges.end());
}

// The saved changes stay, so restore can no longer take back the earlier changes, but
// applyAllChanges can still put the saved ones on.
void LevelData::clearBackups() {
    priorValues.clear();
    pendingChanges.clear();
}

// Puts each changed place back to its first recorded tile and colour, through set so that the live
// counts follow. Saved changes are kept, and backup mode is on afterwards.
void LevelData::restore() {
    backupMode = false;
    while (!priorValues.empty()) {
        const Vector4<int> r = priorValues.back();
        priorValues.pop_back();
        set(r.x, r.y, static_cast<unsigned char>(r.z));
        setColor(r.x, r.y, static_cast<unsigned char>(r.w));
    }
    pendingChanges.clear();
    backupMode = true;
}

void LevelData::applyAllChanges() {
    backupMode = false;
    // Saved changes go first and pending ones second, so the newer wins where both hold a place.
    // Using set instead of changeTileAt leaves the lists unchanged while they are walked.
    for (const auto* list : {&savedChanges, &pendingChanges})
        for (const Vector4<int>& r : *list) {
            set(r.x, r.y, static_cast<unsigned char>(r.z));
            setColor(r.x, r.y, static_cast<unsigned char>(r.w));
        }
    backupMode = true;
}
