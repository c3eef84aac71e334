/*
 * Holds the state shared by the objects of the world and answers what an entity would touch at a
 * given place. The tile queries run through scanTiles, which places the mask, walks the grid tiles
 * around it and hands each touched tile to a callback that can stop the walk. Touching other
 * entities is left to the level. Without a level the queries find nothing.
 */
#include "gameplay/cEntity.h"

#include <algorithm>
#include <cmath>

#include "gameplay/Coordinates.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"
#include "world/WorldGeometry.h"

namespace {
constexpr int TILE = TILE_SIZE;
}

cEntity::cEntity() = default;

cEntity::cEntity(scLevel* owner) : level(owner) {}

cEntity::~cEntity() = default;

void cEntity::serialize(SerializedBuffer* b)
{
    b->addString("classID", "cEntity");
    b->addFloat("x", x);
    b->addFloat("y", y);
    b->addFloat("vspeed", vspeed);
    b->addFloat("hspeed", hspeed);
    b->addInt("destroyed", destroyed ? 1 : 0);
    b->addString("type", type);
    b->addInt("mask.x", mask.x);
    b->addInt("mask.y", mask.y);
    b->addInt("mask.width", mask.width);
    b->addInt("mask.height", mask.height);
    b->addInt("mask.xoffset", mask.xoffset);
    b->addInt("mask.yoffset", mask.yoffset);
}

// Each key has a default, so a record that lacks some still loads. The level pointer is not part
// of the record and stays as it was.
void cEntity::unserialize(SerializedBuffer* b)
{
    x = b->readFloat("x", 0);
    y = b->readFloat("y", 0);
    vspeed = b->readFloat("vspeed", 0);
    hspeed = b->readFloat("hspeed", 0);
    // A record without the flag loads as destroyed and is dropped after its first update.
    destroyed = b->readInt("destroyed", 1) > 0;
    type = b->readString("type", "ohcrap");
    mask.x = b->readInt("mask.x", 0);
    mask.y = b->readInt("mask.y", 0);
    mask.width = b->readInt("mask.width", 0);
    mask.height = b->readInt("mask.height", 0);
    mask.xoffset = b->readInt("mask.xoffset", 0);
    mask.yoffset = b->readInt("mask.yoffset", 0);
}

void cEntity::update() {}

void cEntity::render() {}

// Returns the entity itself, so the call can be chained onto its creation.
cEntity* cEntity::hitbox(int width, int height, int xoffset, int yoffset)
{
    mask.width = width;
    mask.height = height;
    mask.xoffset = xoffset;
    mask.yoffset = yoffset;
    return this;
}

void cEntity::setPosition(float px, float py)
{
    x = px;
    y = py;
}

void cEntity::setPosition(sf::Vector2<float> p) { setPosition(p.x, p.y); }

sf::Vector2<float> cEntity::getPosition() const { return {x, y}; }

Hitbox cEntity::getHitbox()
{
    mask.x = wholePixel(x);
    mask.y = wholePixel(y);
    return mask;
}

cEntity* cEntity::collide(const std::string& kind, float px, float py)
{
    mask.x = wholePixel(px);
    mask.y = wholePixel(py);
    if (!level) return nullptr;
    // The entity passes itself along so that the search can leave it out.
    return level->firstTouching(kind, this, mask);
}

template <typename Test, typename Hit>
void cEntity::scanTiles(float px, float py, Test test, Hit hit)
{
    mask.x = wholePixel(px);
    mask.y = wholePixel(py);
    if (!level) return;
    const LevelData& world = *level->getLevelData();
    const bool sight = level->getSightMode();
    // The mask's size in tiles, rounded up: with 24-pixel tiles a width of 24 gives 1 and a width
    // of 25 gives 2. The sum is made in long long because a width read from a record may be near
    // the int limit.
    const long long cw = ((long long)mask.width + TILE - 1) / TILE;
    const long long ch = ((long long)mask.height + TILE - 1) / TILE;
    // The tile under the position; the scan reaches cw columns and ch rows to both sides of it,
    // and the box test below decides what is really touched.
    const long long tx = (long long)std::floor(boundedCoordinate(px) / TILE);
    const long long ty = (long long)std::floor(boundedCoordinate(py) / TILE);
    // Outside the grid every position reads as empty and never qualifies, so the scan keeps
    // to the grid.
    const int i0 = (int)std::max(tx - cw, 0LL), i1 = (int)std::min(tx + cw, (long long)LevelData::WIDTH - 1);
    const int j0 = (int)std::max(ty - ch, 0LL), j1 = (int)std::min(ty + ch, (long long)LevelData::HEIGHT - 1);
    // For a position far off the grid the clamped start lies past the end, and the loop does not
    // run at all.
    for (int i = i0; i <= i1; ++i) {
        for (int j = j0; j <= j1; ++j) {
            // The id test comes before the box test, so boxes are built just for tiles of
            // interest.
            if (!test(world.get(i, j))) continue;
            // Tiles marked with extra bit 0 vanish while the x-ray sight is on.
            if (sight && world.getExtraBit(i, j, 0)) continue;
            Hitbox box;
            box.x = TILE * i;
            box.y = TILE * j;
            box.width = TILE;
            box.height = TILE;
            if (mask.collides(box) && hit(i, j)) return;
        }
    }
}

bool cEntity::collideSolidTerrain(float px, float py)
{
    bool found = false;
    // The callback sets found and returns true at once, which ends the scan at the first touched
    // tile.
    scanTiles(px, py, [](unsigned char id) { return tileTraits(id).solid; }, [&](int, int) { return found = true; });
    return found;
}

bool cEntity::collideTile(unsigned char tile, float px, float py)
{
    bool found = false;
    scanTiles(px, py, [tile](unsigned char id) { return id == tile; }, [&](int, int) { return found = true; });
    return found;
}

void cEntity::collideTileInto(unsigned char tile, float px, float py, std::vector<sf::Vector2<int>>* out)
{
    scanTiles(px, py, [tile](unsigned char id) { return id == tile; }, [&](int i, int j) {
        // Appends without clearing, so several calls can gather different tiles in one list;
        // returning false keeps the scan going.
        out->push_back({i, j});
        return false;
    });
}

bool cEntity::collideActionTile(float px, float py)
{
    bool found = false;
    scanTiles(px, py, [](unsigned char id) { return tileTraits(id).action; }, [&](int, int) { return found = true; });
    return found;
}

bool cEntity::collideTileWith(bool TileTraits::*trait, float px, float py)
{
    bool found = false;
    scanTiles(px, py, [trait](unsigned char id) { return tileTraits(id).*trait; }, [&](int, int) { return found = true; });
    return found;
}

bool cEntity::outsideWorldGrid() const
{
    // Unlike the mask placed by the queries, this uses the untruncated position and leaves the
    // mask alone.
    const float left = x + mask.xoffset, top = y + mask.yoffset;
    // Asked as "inside" and then negated, because comparisons with a value that is not a number
    // are false and so end up as outside. A box that just meets the edge is outside too: x = -24
    // with width 24 and no offset gives 0 > 0.
    const bool inside = left + mask.width > 0 && top + mask.height > 0 && left < (float)LevelData::WIDTH * TILE &&
                        top < (float)LevelData::HEIGHT * TILE;
    return !inside;
}
