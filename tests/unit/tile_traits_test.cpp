// The tile-traits table against the rules of the game, for every tile id: the lists below are
// written out independently, from how the game is meant to play, so a slip in one table row shows.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "creatures/EntityFactory.h"
#include "gameplay/cEntity.h"
#include "gameplay/scLevel.h"
#include "world/TileTraits.h"

namespace {

using Ids = std::set<int>;

const Ids kSolid = {2, 3, 5, 6, 7, 10, 11, 26, 33, 50, 51, 52, 53, 54, 55, 56};
const Ids kBlock = {2, 3, 5, 6, 7, 10, 11, 19, 20, 21, 26, 33, 34};
const Ids kAction = {4, 8, 9, 41};
const Ids kSpawns = {13, 14, 24, 25, 28, 40, 46, 48, 49, 97, 103, 105, 106, 108, 109, 111};
// Creature tiles under their creature, the opened door, touch & die and empty draw nothing.
const Ids kHidden = {0, 13, 14, 17, 24, 28, 31, 40, 46, 48, 49, 103, 105, 106, 109, 111};

TEST(TileTraits, EveryIdFollowsTheRules) {
    scLevel level;
    for (int id = 0; id < 256; ++id) {
        const TileTraits& t = tileTraits(static_cast<unsigned char>(id));
        SCOPED_TRACE(id);
        EXPECT_EQ(t.solid, kSolid.count(id) == 1);
        EXPECT_EQ(t.block, kBlock.count(id) == 1);
        EXPECT_EQ(t.action, kAction.count(id) == 1);
        EXPECT_EQ(t.seenSolid, id == 42);
        EXPECT_EQ(t.water, id == 32);
        EXPECT_EQ(t.lava, id == 21 || id == 25);  // magma and the dragon's magma
        EXPECT_EQ(t.kills, id == 31 || id == 34 || id == 108);
        EXPECT_EQ(t.look == TileLook::Hidden, kHidden.count(id) == 1);
        // The traits name exactly the tiles that the creature registry turns into creatures.
        std::unique_ptr<cEntity> made(spawnEntityForTile(&level, id, 0, 0, 7));
        EXPECT_EQ(t.spawnsCreature, made != nullptr);
        EXPECT_EQ(t.spawnsCreature, kSpawns.count(id) == 1);
    }
}

TEST(TileTraits, ItemsAndThePowerupEachTileGives) {
    struct Item {
        int id;
        TileItem item;
        unsigned char powerup;
        TileLook look;
    };
    const Item items[] = {
        {15, TileItem::Powerup, 1, TileLook::Plain},    {29, TileItem::Powerup, 2, TileLook::Plain},
        {35, TileItem::Powerup, 4, TileLook::Plain},    {36, TileItem::Powerup, 8, TileLook::Plain},
        {104, TileItem::Powerup, 16, TileLook::Plain},  {30, TileItem::Orb, 0, TileLook::Orb},
        {102, TileItem::Green, 0, TileLook::GreenItem}, {110, TileItem::Red, 0, TileLook::RedItem},
    };
    int withItem = 0;
    for (int id = 0; id < 256; ++id) withItem += tileTraits(static_cast<unsigned char>(id)).item != TileItem::None;
    EXPECT_EQ(withItem, 8);
    for (const Item& i : items) {
        const TileTraits& t = tileTraits(static_cast<unsigned char>(i.id));
        EXPECT_EQ(t.item, i.item) << i.id;
        EXPECT_EQ(t.powerup, i.powerup) << i.id;
        EXPECT_EQ(t.look, i.look) << i.id;
    }
    EXPECT_EQ(ORB_TILE, 30);
    EXPECT_EQ(GREEN_ITEM_TILE, 102);
    EXPECT_EQ(RED_ITEM_TILE, 110);
    const unsigned char powerupTiles[] = {15, 29, 35, 36, 104};  // the order the player takes them
    for (int k = 0; k < POWERUP_COUNT; ++k) {
        EXPECT_EQ(POWERUP_TILES[k], powerupTiles[k]);
        EXPECT_EQ(ALL_POWERUPS[k], 1 << k);
    }
}

}  // namespace
