// The world checker (see WorldCheck.h).
#include "world/WorldCheck.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>

#include "creatures/EntityFactory.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/TileManager.h"
#include "world/TileTraits.h"
#include "world/WorldGeometry.h"
#include "world/WorldReach.h"

namespace {

// Rounded up so that a partial last column still has a chunk; the row count below is not rounded,
// so it expects HEIGHT to hold whole chunks.
constexpr int kChunkCols = (LevelData::WIDTH + LevelData::CHUNK_W - 1) / LevelData::CHUNK_W;
constexpr int kChunkRows = LevelData::HEIGHT / LevelData::CHUNK_H;
constexpr unsigned char kHeroColour = 7;

// The creature a room spawns from the tile, from the game's own registry.
const CreatureKind* creatureOf(unsigned char tile) { return creatureKindForTile(tile); }

bool isPowerup(unsigned char t) { return tileTraits(t).item == TileItem::Powerup; }

// Wider than isPowerup: green and red items, orbs and whatever else has an item trait count too.
bool isPickup(unsigned char t) { return tileTraits(t).item != TileItem::None; }

bool isLiquid(unsigned char t) { return tileTraits(t).water || tileTraits(t).lava; }

bool isDeadly(unsigned char t) { return tileTraits(t).kills; }

// Both states are accepted, so a link to a door is judged the same whether the map stores it shut
// or open.
bool isDoor(unsigned char t) { return t == TILE_DOOR || t == TILE_DOOR_OPENED; }

bool isSwitch(unsigned char t) { return t == TILE_SWITCH_OFF || t == TILE_SWITCH_ON; }

// Whether the level screen draws the tile at all; it skips every tile of colour 0, so a tile that
// is drawn must not have colour 0. Ids without a picture on the sheet draw nothing.
bool isDrawn(unsigned char t) {
    // Hidden tiles are meant to stay unseen, so colour 0 on them raises no fault.
    if (tileTraits(t).look == TileLook::Hidden) return false;
    return !(t == 16 || t == 22 || t == 23 || t == 27 || t >= 112);
}

std::string at(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The rooms of the world: edge-connected chunks of one view id, numbered from 0 in scan order.
class Rooms {
public:
    // -1 marks a chunk without a room, either because it has no view or because no flood has
    // reached it yet.
    explicit Rooms(const LevelData& level) : index_(kChunkCols * kChunkRows, -1) {
        for (int cy = 0; cy < kChunkRows; ++cy)
            for (int cx = 0; cx < kChunkCols; ++cx) {
                if (level.getViewID(cx, cy) == LevelData::NO_VIEW || index_[cy * kChunkCols + cx] >= 0) continue;
                // flood gets the old value of count_, so the first room is 0 and count_ ends as
                // the number of rooms.
                flood(level, cx, cy, count_++);
            }
    }
    int count() const { return count_; }
    // Room of the tile, -1 outside every room.
    int ofTile(int x, int y) const {
        if (x < 0 || y < 0 || x >= LevelData::WIDTH || y >= LevelData::HEIGHT) return -1;
        // Only the tile's own bounds are checked above, so the row stays inside index_ only while
        // HEIGHT is a multiple of CHUNK_H.
        return index_[(y / LevelData::CHUNK_H) * kChunkCols + x / LevelData::CHUNK_W];
    }
    // Has no bounds check, unlike ofTile; the caller must keep to the chunk grid, as the loop in
    // checkReach does.
    int ofChunk(int cx, int cy) const { return index_[cy * kChunkCols + cx]; }

private:
    // Spreads from one chunk over its edge neighbours of the same view id, using its own stack.
    // The start chunk must have a view and no room yet.
    void flood(const LevelData& level, int cx, int cy, int room) {
        unsigned char id = level.getViewID(cx, cy);
        std::vector<std::pair<int, int>> todo{{cx, cy}};
        index_[cy * kChunkCols + cx] = room;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= kChunkCols || n[1] >= kChunkRows) continue;
                int& slot = index_[n[1] * kChunkCols + n[0]];
                if (slot >= 0 || level.getViewID(n[0], n[1]) != id) continue;
                // Numbered before it is pushed, so that another neighbour cannot push the same
                // chunk again.
                slot = room;
                todo.push_back({n[0], n[1]});
            }
        }
    }
    std::vector<int> index_;
    int count_ = 0;
};

// Runs the rules over one level as separate passes that all append to issues_. It keeps a
// reference to the level, which must outlive it, and is meant for a single run, since issues_ and
// invisibleSeen_ are not reset.
class Checker {
public:
    explicit Checker(const LevelData& level) : level_(level), rooms_(level) {}

    std::vector<WorldIssue> run() {
        scanTiles();
        checkTriggers();
        checkSavePoints();
        checkStart();
        checkCreatureBodies();
        checkReach();
        // Faults come before warnings, and within each the order is by row, then column. The sort
        // is stable, so issues of one kind of severity on the same tile keep the order in which
        // the passes found them. A missing start, placed at (-1, -1), leads the faults.
        std::stable_sort(issues_.begin(), issues_.end(), [](const WorldIssue& a, const WorldIssue& b) {
            if (a.severity != b.severity) return a.severity == WorldIssue::Fault;
            if (a.y != b.y) return a.y < b.y;
            return a.x < b.x;
        });
        return issues_;
    }

private:
    void add(WorldIssue::Severity s, const std::string& kind, int x, int y, const std::string& what) {
        issues_.push_back({s, kind, x, y, what});
    }
    void fault(const std::string& kind, int x, int y, const std::string& what) {
        add(WorldIssue::Fault, kind, x, y, what);
    }
    void warn(const std::string& kind, int x, int y, const std::string& what) {
        add(WorldIssue::Warning, kind, x, y, what);
    }

    // Tile-by-tile rules, plus what the room-wide rules need to know.
    void scanTiles() {
        // Filled before the tile scan because a door is judged when the scan meets it. A switch
        // may be either end of a trigger, so both ends are tried and the opposite one is stored;
        // whether that really is a door is left to checkTriggers.
        std::set<std::pair<int, int>> switchedDoors;  // door ends of a switch trigger
        for (unsigned i = 0; i < level_.getTriggerNumber(); ++i) {
            Trigger t = level_.getTriggerAtPosition(i);
            if (isSwitch(level_.get(t.x1, t.y1))) switchedDoors.insert({t.x2, t.y2});
            if (isSwitch(level_.get(t.x2, t.y2))) switchedDoors.insert({t.x1, t.y1});
        }
        std::set<int> bossRooms, saveRooms;
        // Save points and doors are only collected during the scan and judged after it, because
        // the boss or save point that decides their case may lie further on in the same room.
        std::vector<std::pair<int, int>> saves, deathDoors;
        for (int y = 0; y < LevelData::HEIGHT; ++y) {
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                unsigned char t = level_.get(x, y);
                if (t == 0) continue;
                unsigned char c = level_.getColor(x, y);
                int room = rooms_.ofTile(x, y);
                if (c == 0 && isDrawn(t)) invisibleArea(x, y, t);
                if (const CreatureKind* cr = creatureOf(t)) {
                    if (room < 0) fault("spawn-outside-rooms", x, y, std::string(cr->classID) + " lies outside every room and never spawns");
                    // Only bosses inside a room are noted, so the number -1 never enters the set
                    // and a save point outside every room cannot match it.
                    if (isBoss(*cr) && room >= 0) bossRooms.insert(room);
                    if (c == kHeroColour && t != TILE_SHOOTBLOCK_ZERO && t != TILE_MOONMAN)
                        warn("hero-colour", x, y, std::string(cr->classID) + " has the hero's colour");
                }
                // Only the tile directly above is looked at; a deadly tile deeper below the
                // liquid, with something else between, is not reported.
                if (isDeadly(t) && isLiquid(level_.get(x, y - 1)))
                    fault("death-under-liquid", x, y, getTileName(t) + " lies under a liquid: a swimming player sinks onto it");
                if (t == TILE_SAVE_LOCATION) {
                    saves.push_back({x, y});
                    if (room >= 0) saveRooms.insert(room);
                }
                // A door stored as opened needs nothing to open it, so only the shut tile is
                // collected.
                if (t == TILE_DOOR && !switchedDoors.count({x, y})) deathDoors.push_back({x, y});
                if (t == TILE_PORTAL && !hasTriggerEnd(x, y))
                    fault("portal-alone", x, y, "portal without a partner");
            }
        }
        for (auto [x, y] : saves)
            if (bossRooms.count(rooms_.ofTile(x, y)))
                fault("save-in-boss-room", x, y, "save point in a boss's room: a save after the fight can lock the room");
        for (auto [x, y] : deathDoors) {
            int room = rooms_.ofTile(x, y);
            // The save point is tested first, so a room with both a boss and a save point gives
            // this fault and not the warning. A door outside every room has room -1, which is in
            // neither set, and gets the warning.
            if (saveRooms.count(room))
                fault("death-door-with-save", x, y, "door that only a death opens, in a room with a save point: a save can lock it for good");
            else if (!bossRooms.count(room))
                warn("door-never-opens", x, y, "door that no switch and no boss opens");
        }
    }

    // One line for each joined area of one tile id in colour 0, at its first tile in scan order.
    void invisibleArea(int x0, int y0, unsigned char t) {
        // The marks are set up at the first invisible tile, so a world without one does not pay
        // for them.
        if (invisibleSeen_.empty()) invisibleSeen_.assign(LevelData::WIDTH * LevelData::HEIGHT, false);
        // The tile was already counted in the area of an earlier tile, so it adds no second fault.
        if (invisibleSeen_[y0 * LevelData::WIDTH + x0]) return;
        int count = 0;
        std::vector<std::pair<int, int>> todo{{x0, y0}};
        invisibleSeen_[y0 * LevelData::WIDTH + x0] = true;
        while (!todo.empty()) {
            auto [x, y] = todo.back();
            todo.pop_back();
            ++count;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= LevelData::WIDTH || n[1] >= LevelData::HEIGHT) continue;
                // Joining needs a shared edge, the same id and colour 0. Three such tiles in a row
                // give one fault with a count of 3, while two that touch only at a corner give two
                // faults.
                if (level_.get(n[0], n[1]) != t || level_.getColor(n[0], n[1]) != 0) continue;
                if (invisibleSeen_[n[1] * LevelData::WIDTH + n[0]]) continue;
                invisibleSeen_[n[1] * LevelData::WIDTH + n[0]] = true;
                todo.push_back({n[0], n[1]});
            }
        }
        fault("invisible-tile", x0, y0, getTileName(t) + " of colour 0 is never drawn (" +
                                             std::to_string(count) + (count == 1 ? " tile)" : " joined tiles)"));
    }

    // Either end of a trigger will do; what the other end holds is judged in checkTriggers.
    bool hasTriggerEnd(int x, int y) const {
        for (unsigned i = 0; i < level_.getTriggerNumber(); ++i) {
            Trigger t = level_.getTriggerAtPosition(i);
            if ((t.x1 == x && t.y1 == y) || (t.x2 == x && t.y2 == y)) return true;
        }
        return false;
    }

    // A named place (save point or the player start) may be a portal's landing without a portal
    // of its own: the return home and the end-game places work that way.
    bool isNamedPlace(int x, int y) const {
        return !level_.getSavePointNameFromPosition(x, y).empty();
    }

    // A portal tile, or the place two tiles below a moon man, where his death opens a portal.
    bool portalAt(int x, int y) const {
        // A moon man at (10, 20) makes (10, 22) count as a portal, whatever tile lies there now.
        return level_.get(x, y) == TILE_PORTAL || level_.get(x, y - 2) == TILE_MOONMAN;
    }

    void checkTriggers() {
        std::set<std::vector<int>> links;
        for (unsigned i = 0; i < level_.getTriggerNumber(); ++i) {
            Trigger t = level_.getTriggerAtPosition(i);
            // The same two ends linked twice: a portal moves the player twice, a switch flips
            // its door twice (back to where it was).
            std::vector<int> key = {t.x1, t.y1, t.x2, t.y2};
            // Puts the smaller end first, comparing x and then y, so direction does not matter:
            // (5, 3) to (2, 8) and (2, 8) to (5, 3) both give the key 2, 8, 5, 3.
            if (std::make_pair(t.x2, t.y2) < std::make_pair(t.x1, t.y1)) key = {t.x2, t.y2, t.x1, t.y1};
            if (!links.insert(key).second)
                warn("duplicate-trigger", t.x1, t.y1, "linked to " + at(t.x2, t.y2) + " more than once");
            // From here on a place where a portal will open is treated as a portal, so its real
            // tile, which may be empty, is not reported as a wrong end.
            unsigned char a = portalAt(t.x1, t.y1) ? TILE_PORTAL : level_.get(t.x1, t.y1);
            unsigned char b = portalAt(t.x2, t.y2) ? TILE_PORTAL : level_.get(t.x2, t.y2);
            const int ends[2][2] = {{t.x1, t.y1}, {t.x2, t.y2}};
            const unsigned char tiles[2] = {a, b};
            // Each end is judged with the other as its partner, so one bad link can give two
            // faults: a switch linked to a switch is reported at both.
            for (int e = 0; e < 2; ++e) {
                unsigned char mine = tiles[e], other = tiles[1 - e];
                int x = ends[e][0], y = ends[e][1];
                bool ok = mine == TILE_PORTAL || isSwitch(mine) || isDoor(mine) ||
                          (other == TILE_PORTAL && isNamedPlace(x, y));
                // An empty tile opposite a portal still works as an exit, so it only warns. With
                // any other partner an empty end falls to the fault below.
                if (!ok && mine == 0 && other == TILE_PORTAL)
                    warn("one-way-portal", x, y, "portal exit with no portal back");
                else if (!ok) fault("trigger-end", x, y, getTileName(mine) + " is a trigger end; only portals, switches and doors are");
                else if (isSwitch(mine) && !isDoor(other))
                    fault("trigger-end", x, y, "switch linked to " + getTileName(other) + ", not to a door");
                else if (isDoor(mine) && !isSwitch(other))
                    fault("trigger-end", x, y, "door linked to " + getTileName(other) + ", not to a switch");
                // Done for every end whose partner is a portal, even one already reported above.
                // Two linked portals have both of their ends checked, since the player can arrive
                // at either.
                if (other == TILE_PORTAL) checkLanding(x, y);
            }
        }
    }

    // The player lands with his top-left corner on the tile; a pickup there or beside it is
    // taken by accident or skipped by design.
    void checkLanding(int x, int y) {
        // Covers the three by three square around the landing and stops at the first pickup, so
        // one call adds at most one fault.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (isPickup(level_.get(x + dx, y + dy))) {
                    fault("portal-exit-pickup", x, y, "portal exit lands on or next to " + getTileName(level_.get(x + dx, y + dy)) + " at " + at(x + dx, y + dy));
                    return;
                }
    }

    void checkSavePoints() {
        std::map<std::string, int> names;
        // All names are counted before any is judged, so every holder of a repeated name is
        // reported, the first one included. Two points of the same name give two faults.
        for (unsigned i = 0; i < level_.getSavePointCount(); ++i) ++names[level_.getSavePointNameFromIndex(i)];
        for (unsigned i = 0; i < level_.getSavePointCount(); ++i) {
            std::string name = level_.getSavePointNameFromIndex(i);
            sf::Vector2i p = level_.getSavePointPositionFromIndex(i);
            // Tested first, so several unnamed points are reported as unnamed and not as
            // duplicates of each other.
            if (name.empty()) fault("save-unnamed", p.x, p.y, "save point without a name");
            else if (names[name] > 1) fault("save-duplicate", p.x, p.y, "save point name \"" + name + "\" is used more than once");
        }
        // Goes the other way, from the tiles to the names, to find save tiles that have no named
        // entry in the list walked above.
        for (int y = 0; y < LevelData::HEIGHT; ++y)
            for (int x = 0; x < LevelData::WIDTH; ++x)
                if (level_.get(x, y) == TILE_SAVE_LOCATION && level_.getSavePointNameFromPosition(x, y).empty())
                    fault("save-unnamed", x, y, "save location without a name");
    }

    void checkStart() {
        sf::Vector2i s = level_.getPlayerStart();
        // A negative coordinate means that no start is set. The issue is placed at (-1, -1), which
        // formatWorldIssue takes as having no place to print.
        if (s.x < 0 || s.y < 0) fault("no-start", -1, -1, "the world has no player start");
        else if (rooms_.ofTile(s.x, s.y) < 0) fault("start-outside-rooms", s.x, s.y, "player start outside every room");
    }

    // Spawns every creature as the level does and asks whether its body starts inside terrain.
    void checkCreatureBodies() {
        // Creatures need a level to be spawned into. This one is given the world's data for their
        // terrain test and takes whatever they add, while the checked level stays const.
        auto scratch = std::make_unique<scLevel>();
        scratch->levelData = level_;
        for (int x = 0; x < LevelData::WIDTH; ++x)
            for (int y = 0; y < LevelData::HEIGHT; ++y) {
                unsigned char t = level_.get(x, y);
                const CreatureKind* cr = creatureOf(t);
                // The shoot block is a wall by design, and the eye boss starts inside the
                // ceiling and slides out of it.
                if (!cr || t == TILE_SHOOTBLOCK_ZERO || t == TILE_EYEBOSS) continue;
                // Spawn positions are in pixels, so the tile coordinates are multiplied by
                // TILE_SIZE.
                cEntity* e = spawnEntityForTile(scratch.get(), t, TILE_SIZE * x, TILE_SIZE * y, level_.getColor(x, y));
                // Not every registered tile has to yield a creature; without one there is no body
                // to test.
                if (!e) continue;
                if (e->collideSolidTerrain(e->getX(), e->getY()))
                    fault("creature-in-terrain", x, y, std::string(cr->classID) + " spawns with its body inside solid terrain");
                // The creature belongs to this loop and must be deleted here. The list below holds
                // others that spawning added, and this relies on the creature itself not being
                // among them, or it would be deleted twice.
                delete e;
                for (cEntity* child : scratch->entities) delete child;
                // The pointers are dangling after the deletes, so the list is emptied before the
                // next creature is spawned into the same level.
                scratch->entities.clear();
                scratch->entitiesChanged();
            }
    }

    void checkReach() {
        // Without a start in a room everything would be unreachable; that one fault says enough.
        sf::Vector2i s = level_.getPlayerStart();
        // The same two conditions as in checkStart, which has already reported them.
        if (s.x < 0 || s.y < 0 || rooms_.ofTile(s.x, s.y) < 0) return;
        ReachReport r = checkReachability(level_);
        for (const auto& p : r.unreachableGreen) fault("unreachable", p.x, p.y, "green item cannot be reached");
        for (const auto& p : r.unreachableRed) fault("unreachable", p.x, p.y, "red item cannot be reached");
        for (const auto& p : r.unreachablePowerups) fault("unreachable", p.x, p.y, getTileName(level_.get(p.x, p.y)) + " cannot be reached");
        std::vector<bool> entered(rooms_.count(), false);
        for (int y = 0; y < LevelData::HEIGHT; ++y)
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                int room = rooms_.ofTile(x, y);
                // One touched tile is enough to count the whole room as entered. The touched flags
                // are stored row by row, so tile (x, y) is at y * WIDTH + x.
                if (room >= 0 && r.touched[y * LevelData::WIDTH + x]) entered[room] = true;
            }
        // Walks chunks in the order in which the rooms were numbered, so the chunk reported is the
        // one the room's flood started from; its top left tile gives the position.
        for (int cy = 0; cy < kChunkRows; ++cy)
            for (int cx = 0; cx < kChunkCols; ++cx) {
                int room = rooms_.ofChunk(cx, cy);
                if (room < 0 || entered[room]) continue;
                entered[room] = true;  // one line per room, at its first chunk
                fault("room-no-way-in", cx * LevelData::CHUNK_W, cy * LevelData::CHUNK_H,
                      "room of view " + std::to_string(level_.getViewID(cx, cy)) + " has no way in");
            }
    }

    const LevelData& level_;
    Rooms rooms_;
    std::vector<WorldIssue> issues_;
    // One flag per tile, stored row by row; empty until invisibleArea first needs it.
    std::vector<bool> invisibleSeen_;
};

}  // namespace

// The Checker lives only for this call, so its reference to the level does not outlast the
// caller's argument; the issues are returned as a copy.
std::vector<WorldIssue> checkWorld(const LevelData& level) { return Checker(level).run(); }

// Counts over the whole map, inside and outside rooms alike, and judges nothing.
WorldCounts countWorld(const LevelData& level) {
    WorldCounts n;
    Rooms rooms(level);
    n.rooms = rooms.count();
    std::set<int> groups;
    for (int cy = 0; cy < kChunkRows; ++cy)
        for (int cx = 0; cx < kChunkCols; ++cx) {
            unsigned char v = level.getViewID(cx, cy);
            if (v == LevelData::NO_VIEW) continue;
            ++n.chunks;
            // Integer division puts ten view ids in a group: 200 and 209 both give 20, but 210
            // gives 21. The two boss arena groups therefore count separately here, though they are
            // one area.
            groups.insert(v / 10);
        }
    n.musicGroups = static_cast<int>(groups.size());
    for (int y = 0; y < LevelData::HEIGHT; ++y)
        for (int x = 0; x < LevelData::WIDTH; ++x) {
            unsigned char t = level.get(x, y);
            if (t == 0) continue;
            // The extent is a size, not a last index: a rightmost tile at x = 41 gives a width of
            // 42. Empty tiles are skipped above and do not stretch it.
            n.extentW = std::max(n.extentW, x + 1);
            n.extentH = std::max(n.extentH, y + 1);
            const TileItem item = tileTraits(t).item;
            if (item == TileItem::Green) ++n.green;
            if (item == TileItem::Red) ++n.red;
            if (item == TileItem::Orb) ++n.orbs;
            if (isPowerup(t)) ++n.powerups;
            if (t == TILE_PORTAL) ++n.portals;
            if (isSwitch(t)) ++n.switches;
            if (isDoor(t)) ++n.doors;
            if (const CreatureKind* c = creatureOf(t)) ++n.creatures[c->classID];
        }
    // Taken from the list of save points, not from the tiles, so it can differ from the number of
    // save tiles on the map.
    n.savePoints = static_cast<int>(level.getSavePointCount());
    return n;
}

std::string formatWorldIssue(const WorldIssue& i) {
    std::string line = i.severity == WorldIssue::Fault ? "fault " : "warning ";
    line += i.kind;
    // Issues about the world as a whole have a negative x and print no place, as in "fault
    // no-start: the world has no player start".
    if (i.x >= 0) line += " at tile " + at(i.x, i.y) + " chunk " + at(i.chunkX(), i.chunkY());
    return line + ": " + i.message;
}

// The result serves as an exit status: 1 when the file cannot be read or at least one fault is
// found, 0 otherwise. Warnings are printed and counted but do not make the check fail.
int runWorldCheck(const std::string& path) {
    auto level = std::make_unique<LevelData>();
    if (!level->loadFromFile(path)) {
        std::printf("cannot read the level file %s\n", path.c_str());
        return 1;
    }
    // The counts are printed before the issues, so they appear even for a world with many faults.
    WorldCounts n = countWorld(*level);
    std::printf("world %s\n", path.c_str());
    std::printf("rooms %d, chunks %d, extent %d x %d tiles\n", n.rooms, n.chunks, n.extentW, n.extentH);
    std::printf("items green %d, red %d, orbs %d, powerups %d\n", n.green, n.red, n.orbs, n.powerups);
    std::printf("save points %d, portals %d, switches %d, doors %d, music groups %d\n", n.savePoints,
                n.portals, n.switches, n.doors, n.musicGroups);
    std::string creatures;
    for (const auto& [name, count] : n.creatures)
        creatures += (creatures.empty() ? "" : ", ") + name + " " + std::to_string(count);
    std::printf("creatures %s\n", creatures.empty() ? "none" : creatures.c_str());
    int faults = 0, warnings = 0;
    // The list arrives sorted, so all faults are printed before the first warning.
    for (const WorldIssue& i : checkWorld(*level)) {
        std::printf("%s\n", formatWorldIssue(i).c_str());
        (i.severity == WorldIssue::Fault ? faults : warnings) += 1;
    }
    std::printf("%d faults, %d warnings\n", faults, warnings);
    return faults ? 1 : 0;
}
