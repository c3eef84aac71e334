/*
 * Groups the chunks of a world into rooms, gives each room a named area by its view id and tallies
 * what the tiles of each area hold. summarizeAreas builds a WorldRooms first, opens one row per
 * area from the rooms, and then walks the tiles, going from tile to room to area to find the row
 * to add to. An area is identified by its address in the constant table, so areaForView hands out
 * references into that table and a copied WorldArea would not match as a key.
 */
#include "world/WorldAreas.h"

#include <map>

#include "creatures/EntityFactory.h"
#include "gameplay/RoomMusic.h"
#include "world/LevelData.h"
#include "world/TileManager.h"
#include "world/TileTraits.h"

namespace {

// Rounds up so that a partly filled last column still gets a chunk: a width of 10 with chunks of 4
// gives (10 + 3) / 4 = 3.
constexpr int kColumns = (LevelData::WIDTH + LevelData::CHUNK_W - 1) / LevelData::CHUNK_W;
constexpr int kRows = LevelData::HEIGHT / LevelData::CHUNK_H;

// The colours are those of the pause menu's map, so both maps read alike.
const std::vector<WorldArea> kAreas = {
    {"Crash site", "CRASH SITE", 0, 9, 11},
    {"Magma caves", "MAGMA CAVES", 10, 19, 13},
    {"Jungle", "JUNGLE", 20, 29, 5},
    {"Tomb", "TOMB", 30, 39, 4},
    {"Slime pits", "SLIME PITS", 50, 59, 3},
    {"Desert", "DESERT", 70, 79, 14},
    {"Water", "WATER", 80, 89, 10},
    {"Ruins", "RUINS", 90, 99, 9},
    {"King's hall", "KINGS HALL", 120, 129, 2},
    {"Boss arenas", "BOSS ARENA", 200, 219, 1},
    {"Credits", "CREDITS", 220, 229, 15},
    {"Other", "OTHER", -1, -1, 6},
};

const std::vector<NamedBoss> kBosses = {
    {TILE_SLUGBOSS, "SLUG"},   {TILE_EYEBOSS, "EYE"}, {TILE_KNIGHTBOSS, "KNIGHT"},
    {TILE_GHOSTBOSS, "GHOST"}, {TILE_MUMMYBOSS, "MUMMY"}, {TILE_COW, "COW"},
    {TILE_MOONMAN, "MOON MAN"}, {TILE_KING_OF_OED, "KING"},
};

// Tied to the firstView of the boss arena row in the table above; if that range moves, this number
// has to move with it.
bool isArena(const WorldArea& a) { return a.firstView == 200; }

}  // namespace

const std::vector<WorldArea>& worldAreas() { return kAreas; }

const WorldArea& areaForView(unsigned char viewID) {
    // Both ends of a range count. The last row's -1 to -1 cannot match an unsigned id, so an id in
    // a gap, such as 45, falls through to back(); that row must therefore stay last.
    for (const WorldArea& a : kAreas)
        if (viewID >= a.firstView && viewID <= a.lastView) return a;
    return kAreas.back();
}

WorldRooms::WorldRooms(const LevelData& level) : index(kColumns * kRows, -1) {
    for (int cy = 0; cy < kRows; ++cy)
        for (int cx = 0; cx < kColumns; ++cx) {
            const unsigned char id = level.getViewID(cx, cy);
            // A chunk that already has a number was reached by the flood of an earlier chunk of
            // its room.
            if (id == LevelData::NO_VIEW || index[cy * kColumns + cx] >= 0) continue;
            // Taken before the push below, so the number is also the room's position in views and
            // sizes.
            const int room = count();
            views.push_back(id);
            sizes.push_back(0);
            std::vector<std::pair<int, int>> todo{{cx, cy}};
            // Chunks are marked when they are pushed, not when they are popped, so each is stacked
            // once and counted once in sizes.
            index[cy * kColumns + cx] = room;
            while (!todo.empty()) {
                auto [x, y] = todo.back();
                todo.pop_back();
                ++sizes[room];
                const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
                for (const auto& n : next) {
                    if (n[0] < 0 || n[1] < 0 || n[0] >= kColumns || n[1] >= kRows) continue;
                    int& slot = index[n[1] * kColumns + n[0]];
                    if (slot >= 0 || level.getViewID(n[0], n[1]) != id) continue;
                    slot = room;
                    todo.push_back({n[0], n[1]});
                }
            }
        }
}

int WorldRooms::ofChunk(int cx, int cy) const {
    // Giving -1 here lets hostOf ask for the neighbours of an edge chunk without checking bounds
    // itself.
    if (cx < 0 || cy < 0 || cx >= kColumns || cy >= kRows) return -1;
    return index[cy * kColumns + cx];
}

int WorldRooms::ofTile(int x, int y) const {
    // Must come before the division, which rounds toward zero and could turn a small negative tile
    // into chunk 0.
    if (x < 0 || y < 0) return -1;
    return ofChunk(x / LevelData::CHUNK_W, y / LevelData::CHUNK_H);
}

int WorldRooms::columns() { return kColumns; }
int WorldRooms::rows() { return kRows; }

const std::vector<NamedBoss>& namedBosses() { return kBosses; }

const char* bossName(unsigned char tile) {
    for (const NamedBoss& b : kBosses)
        if (b.tile == tile) return b.name;
    return nullptr;
}

const char* powerupName(unsigned char tile) {
    switch (tileTraits(tile).powerup) {
    case POWERUP_JUMP: return "JUMP";
    case POWERUP_SHOT: return "SHOT";
    case POWERUP_FIRE: return "FIRE";
    case POWERUP_XRAY: return "XRAY";
    case POWERUP_RUN: return "RUN";
    default: return nullptr;
    }
}

std::vector<AreaSummary> summarizeAreas(const LevelData& level) {
    const WorldRooms rooms(level);
    std::map<const WorldArea*, AreaSummary> byArea;
    auto areaOfRoom = [&](int room) { return &areaForView(rooms.view(room)); };
    for (int room = 0; room < rooms.count(); ++room) {
        // The first room of an area creates its row with zero counts; later rooms add to it.
        AreaSummary& s = byArea[areaOfRoom(room)];
        s.area = areaOfRoom(room);
        ++s.rooms;
        s.chunks += rooms.chunks(room);
        if (rooms.chunks(room) > 1) ++s.bigRooms;
        const char* track = roomTrackForViewID(rooms.view(room));
        if (*track) s.tracks.insert(track);
    }
    // An arena is named by the area around it: the one most of its neighbouring chunks belong to.
    auto hostOf = [&](int room) -> const WorldArea* {
        std::map<const WorldArea*, int> votes;
        for (int cy = 0; cy < kRows; ++cy)
            for (int cx = 0; cx < kColumns; ++cx) {
                if (rooms.ofChunk(cx, cy) != room) continue;
                const int next[4][2] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
                for (const auto& n : next) {
                    const int other = rooms.ofChunk(n[0], n[1]);
                    // Each shared edge is one vote, so a chunk that touches the arena along two
                    // edges votes twice. Other arenas have no vote.
                    if (other < 0 || other == room || isArena(*areaOfRoom(other))) continue;
                    ++votes[areaOfRoom(other)];
                }
            }
        const WorldArea* best = nullptr;
        // Only a strictly higher count replaces the best, so a tie goes to the area earlier in the
        // table. Without votes the result stays null and the boss keeps its plain name.
        for (const auto& [area, n] : votes)
            if (!best || n > votes[best]) best = area;
        return best;
    };
    for (int y = 0; y < LevelData::HEIGHT; ++y)
        for (int x = 0; x < LevelData::WIDTH; ++x) {
            const unsigned char t = level.get(x, y);
            if (t == 0) continue;
            const int room = rooms.ofTile(x, y);
            // Tiles outside every room belong to no area and are left out, so these sums can be
            // lower than those of countWorld.
            if (room < 0) continue;
            AreaSummary& s = byArea[areaOfRoom(room)];
            const TileItem item = tileTraits(t).item;
            if (item == TileItem::Green) ++s.green;
            if (item == TileItem::Red) ++s.red;
            if (item == TileItem::Orb) ++s.orbs;
            if (const char* p = powerupName(t)) s.powerups.push_back(p);
            const CreatureKind* kind = creatureKindForTile(t);
            if (kind && !isBoss(*kind) && t != TILE_SHOOTBLOCK_ZERO) ++s.enemies;
            if (const char* b = bossName(t)) {
                std::string name = b;
                if (isArena(*s.area))
                    if (const WorldArea* host = hostOf(room)) name += std::string(" (beside ") + host->name + ")";
                s.bosses.push_back(name);
            }
        }
    // Walking the table gives the rows its order and leaves out areas without a room.
    std::vector<AreaSummary> out;
    for (const WorldArea& a : kAreas) {
        auto it = byArea.find(&a);
        if (it != byArea.end()) out.push_back(it->second);
    }
    return out;
}
