#pragma once
// What each tile id means to the game, one row per id: whether it blocks, acts, drowns, burns or
// kills, whether a creature comes out of it, which item it is and how the level draws it. The
// world model, the player, the level's tile drawing, the item counts, the world compiler and the
// reachability model all read these rows, so that no list of ids is kept twice.
#include <array>

#include "world/Powerups.h"
#include "world/TileManager.h"

// The items that a player collects by touching their tile.
enum class TileItem : unsigned char { None, Orb, Green, Red, Powerup };

// How the level screen draws a tile.
enum class TileLook : unsigned char {
    Plain,         // its picture from the sheet
    Hidden,        // nothing: empty, creature tiles under their creature, opened doors, touch & die
    Portal,        // the portal animation
    Lava,          // the magma animation (a filled cell in the x-ray sight without fire)
    Jello,         // the magma animation in jelly colours (a filled cell in the x-ray sight)
    Water,         // the water animation
    Orb,           // the health orb animation
    SaveLocation,  // the save location animation
    XrayBlock,     // only in the x-ray sight, as a white cell
    GreenItem,     // the trembling green item
    RedItem,       // the trembling red item
};

struct TileTraits {
    bool solid = false;           // blocks every figure (x-ray blocks are apart: seenSolid)
    bool seenSolid = false;       // blocks the player and shots only while the x-ray sight is on
    bool block = false;           // a filled white cell in the x-ray sight
    bool action = false;          // the action key uses it: switch, portal or save location
    bool water = false;           // the player swims in it
    bool lava = false;            // kills without the fire powerup; the player swims in it with fire
    bool kills = false;           // kills on touch, whatever the powerups
    bool spawnsCreature = false;  // a creature comes out of it when its room is entered
    TileItem item = TileItem::None;
    unsigned char powerup = 0;  // the Powerup bit a powerup tile gives
    TileLook look = TileLook::Plain;
};

namespace tile_traits_rows {

enum : unsigned {
    SOLID = 1 << 0,
    SEEN_SOLID = 1 << 1,
    BLOCK = 1 << 2,
    ACTION = 1 << 3,
    WATER = 1 << 4,
    LAVA = 1 << 5,
    KILLS = 1 << 6,
    SPAWNS = 1 << 7,
};

struct Row {
    unsigned char id;
    unsigned flags;
    TileLook look;
    TileItem item;
    unsigned char powerup;
};

// Every id that is not plain; ids missing here are drawn from the sheet and do nothing else.
constexpr Row ROWS[] = {
    {0, 0, TileLook::Hidden, TileItem::None, 0},
    {TILE_STONE, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_DOOR, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_PORTAL, ACTION, TileLook::Portal, TileItem::None, 0},
    {TILE_STEEL, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_STEEL_HORIZONTAL, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_STEEL_VERTICAL, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_SWITCH_OFF, ACTION, TileLook::Plain, TileItem::None, 0},
    {TILE_SWITCH_ON, ACTION, TileLook::Plain, TileItem::None, 0},
    {TILE_SQUIGGLEFLOOR, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_BUBBLEFLOOR, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_SLIME, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_CRAWLER, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_POWERUP_JUMP, 0, TileLook::Plain, TileItem::Powerup, POWERUP_JUMP},
    {TILE_DOOR_OPENED, 0, TileLook::Hidden, TileItem::None, 0},
    {TILE_ENERGYHOLE_OFF, BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_ENERGYHOLE_ON, BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_MAGMA, LAVA | BLOCK, TileLook::Lava, TileItem::None, 0},
    {TILE_SLUGBOSS, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    // The dragon lives in magma: its tile stays in the world and is magma to everyone.
    {TILE_DRAGON, SPAWNS | LAVA, TileLook::Lava, TileItem::None, 0},
    {TILE_STRONGIUM, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_GHOSTBOSS, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_POWERUP_SHOT, 0, TileLook::Plain, TileItem::Powerup, POWERUP_SHOT},
    {TILE_ORB, 0, TileLook::Orb, TileItem::Orb, 0},
    {TILE_DEATH, KILLS, TileLook::Hidden, TileItem::None, 0},
    {TILE_WATER, WATER, TileLook::Water, TileItem::None, 0},
    {TILE_BRICK, SOLID | BLOCK, TileLook::Plain, TileItem::None, 0},
    {TILE_HIGGSJELLO, KILLS | BLOCK, TileLook::Jello, TileItem::None, 0},
    {TILE_POWERUP_FIRE, 0, TileLook::Plain, TileItem::Powerup, POWERUP_FIRE},
    {TILE_POWERUP_XRAY, 0, TileLook::Plain, TileItem::Powerup, POWERUP_XRAY},
    {TILE_HIVE, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_SAVE_LOCATION, ACTION, TileLook::SaveLocation, TileItem::None, 0},
    {TILE_XRAY_BLOCK, SEEN_SOLID, TileLook::XrayBlock, TileItem::None, 0},
    {TILE_YETI, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_KNIGHTBOSS, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_EYEBOSS, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_TUBE_NW, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_HORZ, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_NE, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_VERT, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_SE, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_SW, SOLID, TileLook::Plain, TileItem::None, 0},
    {TILE_TUBE_CROSS, SOLID, TileLook::Plain, TileItem::None, 0},
    // The shoot block stays drawn: the creature only counts the hits.
    {TILE_SHOOTBLOCK_ZERO, SPAWNS, TileLook::Plain, TileItem::None, 0},
    {TILE_COLLECTION, 0, TileLook::GreenItem, TileItem::Green, 0},
    {TILE_COW, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_POWERUP_RUN, 0, TileLook::Plain, TileItem::Powerup, POWERUP_RUN},
    {TILE_WALKER, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_MOONMAN, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    // The eyegon's tile stays under the creature, drawn as jelly, and kills on touch.
    {TILE_EYEGON, SPAWNS | KILLS, TileLook::Jello, TileItem::None, 0},
    {TILE_MUMMYBOSS, SPAWNS, TileLook::Hidden, TileItem::None, 0},
    {TILE_COLLECTION_RED, 0, TileLook::RedItem, TileItem::Red, 0},
    {TILE_KING_OF_OED, SPAWNS, TileLook::Hidden, TileItem::None, 0},
};

constexpr std::array<TileTraits, 256> build() {
    std::array<TileTraits, 256> table{};
    for (const Row& r : ROWS) {
        TileTraits& t = table[r.id];
        t.solid = r.flags & SOLID;
        t.seenSolid = r.flags & SEEN_SOLID;
        t.block = r.flags & BLOCK;
        t.action = r.flags & ACTION;
        t.water = r.flags & WATER;
        t.lava = r.flags & LAVA;
        t.kills = r.flags & KILLS;
        t.spawnsCreature = r.flags & SPAWNS;
        t.item = r.item;
        t.powerup = r.powerup;
        t.look = r.look;
    }
    return table;
}

// The one tile that holds an item kind (Orb, Green or Red); 0 when none or several do.
constexpr unsigned char onlyTileOf(TileItem item) {
    int found = 0, count = 0;
    for (const Row& r : ROWS)
        if (r.item == item) found = r.id, ++count;
    return count == 1 ? static_cast<unsigned char>(found) : 0;
}

// The tile that gives a powerup bit; 0 when none does.
constexpr unsigned char tileGiving(unsigned char powerup) {
    for (const Row& r : ROWS)
        if (r.item == TileItem::Powerup && r.powerup == powerup) return r.id;
    return 0;
}

}  // namespace tile_traits_rows

inline constexpr std::array<TileTraits, 256> TILE_TRAITS = tile_traits_rows::build();

inline constexpr const TileTraits& tileTraits(unsigned char id) { return TILE_TRAITS[id]; }

// The tiles of the three counted items, for the loops that count them over whole planes.
constexpr unsigned char ORB_TILE = tile_traits_rows::onlyTileOf(TileItem::Orb);
constexpr unsigned char GREEN_ITEM_TILE = tile_traits_rows::onlyTileOf(TileItem::Green);
constexpr unsigned char RED_ITEM_TILE = tile_traits_rows::onlyTileOf(TileItem::Red);
static_assert(ORB_TILE && GREEN_ITEM_TILE && RED_ITEM_TILE, "each counted item has exactly one tile");

// The tile that gives each powerup, lowest bit first (the order in which the player takes them).
constexpr unsigned char POWERUP_TILES[POWERUP_COUNT] = {
    tile_traits_rows::tileGiving(POWERUP_JUMP), tile_traits_rows::tileGiving(POWERUP_SHOT),
    tile_traits_rows::tileGiving(POWERUP_FIRE), tile_traits_rows::tileGiving(POWERUP_XRAY),
    tile_traits_rows::tileGiving(POWERUP_RUN),
};
