/*
 * Builds entities from one table, kCreatures, whose rows pair a class with its names, its tile and
 * the functions that construct it. A room's tile goes through creatureKindForTile to the row's
 * fromTile, while a saved record's class name leads to fromRecord and still needs unserialize()
 * afterwards. Both searches run from the top and stop at the first matching row, and both give
 * nullptr when none matches. The kill statistic reads the same rows by entity type, so a new class
 * needs a row here before any of these lookups can find it.
 */
#include "creatures/EntityFactory.h"

#include <iterator>

#include "creatures/cBee.h"
#include "creatures/cBullet.h"
#include "creatures/cCowBoss.h"
#include "creatures/cCrawler.h"
#include "creatures/cDragon.h"
#include "creatures/cDragonFireball.h"
#include "creatures/cEyeBoss.h"
#include "creatures/cEyeBossBullet.h"
#include "creatures/cEyegon.h"
#include "creatures/cGhostBoss.h"
#include "creatures/cHive.h"
#include "creatures/cKnightBoss.h"
#include "creatures/cKnightBossLaser.h"
#include "creatures/cMoonMan.h"
#include "creatures/cMummyBoss.h"
#include "creatures/cMummyBossBullet.h"
#include "creatures/cOedKing.h"
#include "creatures/cShootBlock.h"
#include "creatures/cSlime.h"
#include "creatures/cSlugBoss.h"
#include "creatures/cSparkle.h"
#include "creatures/cSteakBoss.h"
#include "creatures/cSuperBullet.h"
#include "creatures/cWalker.h"
#include "creatures/cYeti.h"
#include "gameplay/cPlayer.h"
#include "world/TileManager.h"

namespace {

// C++ gives no pointer to a constructor, so this wraps `new T` in a plain function that a table
// row can hold. T needs a constructor taking level, x, y and colour.
template <typename T>
cEntity* makeAt(scLevel* level, float x, float y, unsigned char color) {
  return new T(level, x, y, color);
}

// Takes a colour only to fit the fromTile signature and drops it, since cMoonMan is built here
// from a position alone.
cEntity* moonManAt(scLevel* level, float x, float y, unsigned char) { return new cMoonMan(level, x, y); }

// Saved-game placeholders: position 0, 0, colour 15 and zero speeds; unserialize sets the rest.
template <typename T>
cEntity* placeholder(scLevel* level) {
  // Fits only classes that can be built from these four arguments. The others use lambdas in their
  // rows, which must capture nothing to convert to the plain function pointer.
  return new T(level, 0, 0, 15);
}

// isBoss() is this flag negated, so changing it in a row also changes whether the creature passes
// for a boss.
constexpr bool COUNTS = true;    // its death counts among the enemies killed
constexpr bool UNCOUNTED = false;  // a boss (or the steak a boss leaves)

// One row per class: the creatures that rooms spawn from their tiles first, in tile order, then
// the shots, effects and the player that only saved games make by name.
const CreatureKind kCreatures[] = {
    {"cSlime", "slime", TILE_SLIME, makeAt<cSlime>, placeholder<cSlime>, cSlime::kindColors, COUNTS},
    {"cCrawler", "crawler", TILE_CRAWLER, makeAt<cCrawler>, placeholder<cCrawler>, cCrawler::kindColors, COUNTS},
    {"cSlugBoss", "slugboss", TILE_SLUGBOSS, makeAt<cSlugBoss>, placeholder<cSlugBoss>, nullptr, UNCOUNTED},
    {"cDragon", "dragon", TILE_DRAGON, makeAt<cDragon>, placeholder<cDragon>, cDragon::kindColors, COUNTS},
    {"cGhostBoss", "ghostboss", TILE_GHOSTBOSS, makeAt<cGhostBoss>, placeholder<cGhostBoss>, nullptr, UNCOUNTED},
    {"cHive", "", TILE_HIVE, makeAt<cHive>, placeholder<cHive>, nullptr, COUNTS},
    {"cYeti", "yeti", TILE_YETI, makeAt<cYeti>, placeholder<cYeti>, cYeti::kindColors, COUNTS},
    {"cKnightBoss", "knightboss", TILE_KNIGHTBOSS, makeAt<cKnightBoss>, placeholder<cKnightBoss>, nullptr, UNCOUNTED},
    {"cEyeBoss", "eyeboss", TILE_EYEBOSS, makeAt<cEyeBoss>, placeholder<cEyeBoss>, nullptr, UNCOUNTED},
    {"cShootBlock", "shootblock", TILE_SHOOTBLOCK_ZERO, makeAt<cShootBlock>, placeholder<cShootBlock>, nullptr, COUNTS},
    {"cCowBoss", "cowboss", TILE_COW, makeAt<cCowBoss>, placeholder<cCowBoss>, nullptr, UNCOUNTED},
    {"cWalker", "walker", TILE_WALKER, makeAt<cWalker>, placeholder<cWalker>, cWalker::kindColors, COUNTS},
    {"cMoonMan", "moonman", TILE_MOONMAN, moonManAt, [](scLevel* l) -> cEntity* { return new cMoonMan(l, 0, 0); },
     nullptr, COUNTS},
    {"cEyegon", "eyegon", TILE_EYEGON, makeAt<cEyegon>, placeholder<cEyegon>, cEyegon::kindColors, COUNTS},
    {"cMummyBoss", "mummyboss", TILE_MUMMYBOSS, makeAt<cMummyBoss>, placeholder<cMummyBoss>, nullptr, UNCOUNTED},
    {"cOedKing", "oedking", TILE_KING_OF_OED, makeAt<cOedKing>, placeholder<cOedKing>, nullptr, COUNTS},
    {"cSteakBoss", "steakboss", 0, nullptr, placeholder<cSteakBoss>, nullptr, UNCOUNTED},
    {"cBullet", "bullet", 0, nullptr, [](scLevel* l) -> cEntity* { return new cBullet(l, 0, 0, 0); }, nullptr, COUNTS},
    {"cSuperBullet", "superbullet", 0, nullptr,
     [](scLevel* l) -> cEntity* { return new cSuperBullet(l, 0, 0, 0, 0); }, nullptr, COUNTS},
    {"cDragonFireball", "dragonfireball", 0, nullptr,
     [](scLevel* l) -> cEntity* { return new cDragonFireball(l, 0, 0, 0, 0, 0); }, nullptr, COUNTS},
    {"cKnightBossLaser", "knightbosslaser", 0, nullptr,
     [](scLevel* l) -> cEntity* { return new cKnightBossLaser(l, 0, 0, 15, false); }, nullptr, COUNTS},
    {"cEyeBossBullet", "eyebossbullet", 0, nullptr, placeholder<cEyeBossBullet>, nullptr, COUNTS},
    {"cBee", "bee", 0, nullptr, [](scLevel* l) -> cEntity* { return new cBee(l, 0, 0); }, nullptr, COUNTS},
    {"cMummyBossBullet", "mummybossbullet", 0, nullptr,
     [](scLevel* l) -> cEntity* { return new cMummyBossBullet(l, 0, 0, 0, 0); }, nullptr, COUNTS},
    {"cSparkle", "", 0, nullptr, placeholder<cSparkle>, nullptr, COUNTS},
    {"cPlayer", "player", 0, nullptr, [](scLevel* l) -> cEntity* { return new cPlayer(l, 0, 0); }, nullptr, COUNTS},
};

}  // namespace

// The fromTile test matters because rows that no tile spawns hold tile 0: without it, looking up
// tile 0 would return the cSteakBoss row, and spawnEntityForTile would call a null pointer. The
// result points into a static table, so it stays valid and must not be deleted.
const CreatureKind* creatureKindForTile(int tile) {
  for (const CreatureKind& kind : kCreatures)
    if (kind.fromTile && kind.tile == tile) return &kind;
  return nullptr;
}

const CreatureKind* creatureKindsBegin() { return std::begin(kCreatures); }
// One past the last row: a bound for loops, not to be dereferenced.
const CreatureKind* creatureKindsEnd() { return std::end(kCreatures); }

cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color) {
  const CreatureKind* kind = creatureKindForTile(tile);
  if (!kind) return nullptr;
  // The cast keeps the low eight bits of the colour, so 259 would arrive as 3. fromTile needs no
  // check here, because the lookup returns only rows that have it.
  return kind->fromTile(level, static_cast<float>(x), static_cast<float>(y), static_cast<unsigned char>(color));
}

// Two cases give an empty list: no creature for the tile, and a row whose kindColors is null, such
// as the one for TILE_HIVE. The pointer is tested before the call because most boss rows leave it
// null.
std::vector<unsigned char> spawnKindColors(int tile) {
  const CreatureKind* kind = creatureKindForTile(tile);
  return kind && kind->kindColors ? kind->kindColors() : std::vector<unsigned char>{};
}

// The name must match in full, including case. Rows without a tile are found too, so shots and the
// player can be restored. "cBasicEnemy", which the base class writes as its classID, has no row
// and gives nullptr. The caller owns the new entity.
cEntity* createEntityForClassID(scLevel* level, const std::string& classID) {
  for (const CreatureKind& kind : kCreatures)
    if (classID == kind.classID) return kind.fromRecord(level);
  return nullptr;
}

// Compares the entity's type, not its class name: "cowboss" gives false, but a cow boss placed in
// the inert colour has the type "nothing" and gives true. Two rows share the empty type, and the
// first one decides; both count, so their order makes no difference.
bool killCountsForType(const std::string& type) {
  for (const CreatureKind& kind : kCreatures)
    if (type == kind.type) return kind.killCounts;
  return true;  // an inert copy ("nothing") or a type no row names
}
