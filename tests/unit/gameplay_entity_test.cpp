// Hit boxes, the entity collision queries and the base record.
#include "level_fixture.h"

#include <cmath>

#include "world/SerializedBuffer.h"

namespace {

// Offsets come last and default to zero, so a case without them tests plain position and size.
Hitbox box(int x, int y, int w, int h, int xo = 0, int yo = 0)
{
    Hitbox b;
    b.x = x;
    b.y = y;
    b.width = w;
    b.height = h;
    b.xoffset = xo;
    b.yoffset = yo;
    return b;
}

}  // namespace

// A box covers its start up to but not including start plus size: 24 wide at 0 ends at pixel 23,
// so a neighbour at 23 touches and one at 24 does not. With offset 9 and size 6 the last pixel is
// 14.
TEST(Hitbox, TouchesWhenSharingAnEdgePixel)
{
    struct Case {
        Hitbox a, b;
        bool touch;
    } cases[] = {
        {box(0, 0, 24, 24), box(23, 0, 24, 24), true},
        {box(0, 0, 24, 24), box(24, 0, 24, 24), false},
        {box(0, 0, 24, 24), box(0, 23, 24, 24), true},
        {box(0, 0, 24, 24), box(0, 24, 24, 24), false},
        {box(0, 0, 6, 6, 9, 9), box(14, 14, 1, 1), true},   // offsets move the box
        {box(0, 0, 6, 6, 9, 9), box(15, 15, 1, 1), false},
        {box(0, 0, 0, 24), box(0, 0, 0, 24), false},         // width 0 touches nothing, not even itself
        {box(0, 0, 24, 0), box(0, 0, 24, 24), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a.collides(c.b), c.touch) << c.a.x << "," << c.a.y << " vs " << c.b.x << "," << c.b.y;
        // Swapping the two boxes must not change the answer.
        EXPECT_EQ(c.b.collides(c.a), c.touch);
    }
}

// The asker is itself a slime standing where it looks and comes before the others in the list, so
// it would be the answer if it were not skipped. The slime at 305 is nearer than the one at 310
// but was added later, which tells list order from distance.
TEST_F(LevelTest, CollideSkipsItselfAndReturnsTheEarlierMatchInListOrder)
{
    startLevel();
    auto* asker = static_cast<ProbeEntity*>(level->add(new ProbeEntity(level.get(), "slime", 300, 24)));
    cEntity* first = level->add(new ProbeEntity(level.get(), "slime", 310, 24));
    level->add(new ProbeEntity(level.get(), "slime", 305, 24));
    level->add(new ProbeEntity(level.get(), "crawler", 300, 24));

    EXPECT_EQ(asker->collide("slime", 300, 24), first);
    EXPECT_EQ(asker->collide("slime", 400, 24), nullptr);
    // The query leaves the mask where it looked, not where the entity is.
    EXPECT_EQ(asker->rawMask().x, 400);
    EXPECT_EQ(asker->getX(), 300);
    // No frame runs after this, so the update pass has not yet taken the entity out of the list.
    first->destroy();  // destroyed entities still in the list are found
    EXPECT_EQ(asker->collide("slime", 300, 24), first);
}

TEST_F(LevelTest, TileScanReachFollowsTheMaskSizeNotItsOffset)
{
    put(2, 2, TILE_STONE);
    put(3, 1, TILE_STONE);
    startLevel();
    ProbeEntity probe(level.get(), "probe", 30, 30);
    EXPECT_TRUE(probe.collideSolidTerrain(30, 30));  // columns and rows 0 to 2 are scanned

    // Offset 54 right: the box covers columns 3 and 4, but only columns 0 to 2 are looked at.
    probe.setMask(24, 24, 54, -24);
    // The box now spans x 84 to 107 and y 6 to 29, which overlaps the stone at column 3, row 1 (x
    // 72 to 95, y 24 to 47). The miss therefore comes from the scan's reach, not from the
    // geometry.
    EXPECT_FALSE(probe.collideSolidTerrain(30, 30));
    probe.setMask(48, 24, 54, -24);  // a wider mask reaches further
    EXPECT_TRUE(probe.collideSolidTerrain(30, 30));
}

TEST_F(LevelTest, TileQueriesByKindAndScanOrder)
{
    put(1, 1, TILE_WATER);
    put(2, 1, TILE_WATER);
    put(1, 2, TILE_WATER);
    put(2, 2, TILE_PORTAL);
    startLevel();
    ProbeEntity probe(level.get(), "probe", 36, 36);
    std::vector<sf::Vector2<int>> hits;
    probe.collideTileInto(TILE_WATER, 36, 36, &hits);
    // The vectors compare in order, so a scan going row by row would fail here with {2, 1} in
    // second place.
    const std::vector<sf::Vector2<int>> columnsFirst = {{1, 1}, {1, 2}, {2, 1}};
    EXPECT_EQ(hits, columnsFirst);
    EXPECT_TRUE(probe.collideActionTile(36, 36));
    EXPECT_FALSE(probe.collideActionTile(0, 0));
    EXPECT_FALSE(probe.collideTile(TILE_WATER, -100, -100));  // outside the grid is empty
}

TEST_F(LevelTest, MarkedTilesVanishFromQueriesInXRaySight)
{
    put(5, 2, TILE_STONE);
    world->setExtraBit(5, 2, 0, 1);
    startLevel();
    ProbeEntity probe(level.get(), "probe", 120, 48);
    // The tile's corner is at 5 * 24 = 120 and 2 * 24 = 48, so the probe stands right on it; the
    // same query must miss once the sight mode is on.
    EXPECT_TRUE(probe.collideSolidTerrain(120, 48));
    level->powerups = 8;
    level->setSightMode(true);
    EXPECT_FALSE(probe.collideSolidTerrain(120, 48));
}

TEST_F(LevelTest, EntityRecordRoundTripAndDefaults)
{
    startLevel();
    ProbeEntity original(level.get(), "slime", 12.5f, -3.25f);
    original.setHspeed(1.5f);
    original.setMask(6, 7, 8, 9);
    SerializedBuffer record;
    original.serialize(&record);
    EXPECT_EQ(record.readString("classID", ""), "cEntity");

    // The copy starts with another type and position, so matching values can only come from the
    // record.
    ProbeEntity copy(level.get(), "", 0, 0);
    copy.unserialize(&record);
    EXPECT_FLOAT_EQ(copy.getX(), 12.5f);
    EXPECT_FLOAT_EQ(copy.getY(), -3.25f);
    EXPECT_FLOAT_EQ(copy.getHspeed(), 1.5f);
    EXPECT_EQ(copy.getType(), "slime");
    EXPECT_FALSE(copy.getDestroyed());
    EXPECT_EQ(copy.rawMask().yoffset, 9);

    SerializedBuffer empty;
    // The copy still holds the slime's values, so this also shows that absent fields are
    // overwritten with defaults instead of being kept.
    copy.unserialize(&empty);
    EXPECT_TRUE(copy.getDestroyed());  // a record without the flag loads as destroyed
    EXPECT_EQ(copy.getType(), "ohcrap");
    EXPECT_EQ(copy.rawMask().width, 0);
}

TEST_F(LevelTest, DamagedRecordsCannotOverflowTheQueries)
{
    put(5, 5, TILE_STONE);
    startLevel();
    SerializedBuffer damaged;
    // Without this flag the record would load as destroyed.
    damaged.addInt("destroyed", 0);
    damaged.addFloat("x", std::nanf(""));
    damaged.addFloat("y", 3e38f);
    // The largest 32-bit int: adding the offset and the width, or either to a positive position,
    // no longer fits in an int.
    damaged.addInt("mask.width", 2147483647);
    damaged.addInt("mask.height", 2147483647);
    damaged.addInt("mask.xoffset", 2147483647);
    auto* probe = static_cast<ProbeEntity*>(level->add(new ProbeEntity(level.get(), "", 0, 0)));
    probe->unserialize(&damaged);
    EXPECT_FALSE(probe->collideSolidTerrain(probe->getX(), probe->getY()));
    // NaN has no integer value, and converting it to int is undefined in C++, so the box needs a
    // fixed answer.
    EXPECT_EQ(probe->getHitbox().x, 0);
    EXPECT_EQ(probe->collide("player", 0, 0), nullptr);
    probe->setPosition(0, 0);
    // The box starts at -100000 + 2147483647 = 2147383647.
    EXPECT_FALSE(probe->collideSolidTerrain(-100000, 0)) << "the offset puts the box past every tile";
    player()->unserialize(&damaged);
    frames(3);  // the player moves, the camera follows and everything is drawn
}
