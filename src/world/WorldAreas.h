#pragma once
// The areas of a world and what each holds. Rooms are grouped into areas by view id, as their
// music is (view id / 10); a few groups share one area (the two boss arena groups). The world map
// picture, the area table and the area screenshots all read the same grouping.
#include <set>
#include <string>
#include <vector>

class LevelData;

struct WorldArea {
    const char* name;      // e.g. "Crash site"
    const char* label;     // the same in sheet letters, e.g. "CRASH SITE"
    int firstView, lastView;
    unsigned char colour;  // palette colour of the area on the maps
};

// Every named area, in the order of their view ids; the last one, "Other", holds every view id
// no other area claims (firstView -1).
const std::vector<WorldArea>& worldAreas();
// The area of a view id (the "Other" area for an unnamed one).
const WorldArea& areaForView(unsigned char viewID);

// The rooms of a world: edge-connected chunks of one view id other than 255, numbered from 0 in
// scan order (row by row).
class WorldRooms {
public:
    explicit WorldRooms(const LevelData& level);
    int count() const { return static_cast<int>(views.size()); }
    // The room of a chunk or a tile, -1 outside every room.
    int ofChunk(int cx, int cy) const;
    int ofTile(int x, int y) const;
    unsigned char view(int room) const { return views[room]; }
    int chunks(int room) const { return sizes[room]; }
    static int columns();
    static int rows();

private:
    std::vector<int> index;
    std::vector<unsigned char> views;
    std::vector<int> sizes;
};

// The bosses' tiles (and the cow's, the king's and the moon man's) by their short names.
struct NamedBoss {
    unsigned char tile;
    const char* name;  // e.g. "SLUG"
};
const std::vector<NamedBoss>& namedBosses();
// The short name of a boss tile, or nullptr for any other tile.
const char* bossName(unsigned char tile);
// The short name of a powerup tile ("JUMP", "SHOT", "FIRE", "XRAY", "RUN"), or nullptr.
const char* powerupName(unsigned char tile);

struct AreaSummary {
    const WorldArea* area = nullptr;
    int rooms = 0, chunks = 0;
    int bigRooms = 0;  // rooms of two or more chunks
    int green = 0, red = 0, orbs = 0;
    int enemies = 0;   // creatures other than bosses and shoot blocks
    std::vector<std::string> bosses;   // short names in tile order; a boss beside another area is
                                       // named with that area, e.g. "SLUG (beside Jungle)"
    std::vector<std::string> powerups;
    std::set<std::string> tracks;      // the music the area's rooms play
};

// One row per area that has at least one room, in the order of worldAreas().
std::vector<AreaSummary> summarizeAreas(const LevelData& level);
