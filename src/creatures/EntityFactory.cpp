#include "creatures/EntityFactory.h"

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

template <typename T>
cEntity* makeAt(scLevel* level, float x, float y, unsigned char color) {
  return new T(level, x, y, color);
}

struct TileSpawn {
  int tile;
  cEntity* (*make)(scLevel*, float, float, unsigned char);
};

const TileSpawn kSpawnTable[] = {
    {TILE_SLIME, makeAt<cSlime>},
    {TILE_CRAWLER, makeAt<cCrawler>},
    {TILE_SLUGBOSS, makeAt<cSlugBoss>},
    {TILE_DRAGON, makeAt<cDragon>},
    {TILE_GHOSTBOSS, makeAt<cGhostBoss>},
    {TILE_HIVE, makeAt<cHive>},
    {TILE_YETI, makeAt<cYeti>},
    {TILE_KNIGHTBOSS, makeAt<cKnightBoss>},
    {TILE_EYEBOSS, makeAt<cEyeBoss>},
    {TILE_SHOOTBLOCK_ZERO, makeAt<cShootBlock>},
    {TILE_COW, makeAt<cCowBoss>},
    {TILE_WALKER, makeAt<cWalker>},
    {TILE_MOONMAN, makeAt<cMoonMan>},
    {TILE_EYEGON, makeAt<cEyegon>},
    {TILE_MUMMYBOSS, makeAt<cMummyBoss>},
    {TILE_KING_OF_OED, makeAt<cOedKing>},
};

// Saved-game placeholders: position 0, 0, colour 15 and zero speeds; unserialize sets the rest.
template <typename T>
cEntity* placeholder(scLevel* level) {
  return new T(level, 0, 0, 15);
}

struct ClassEntry {
  const char* classID;
  cEntity* (*make)(scLevel*);
};

const ClassEntry kClassRegistry[] = {
    {"cBullet", [](scLevel* l) -> cEntity* { return new cBullet(l, 0, 0, 0); }},
    {"cCrawler", placeholder<cCrawler>},
    {"cDragon", placeholder<cDragon>},
    {"cDragonFireball", [](scLevel* l) -> cEntity* { return new cDragonFireball(l, 0, 0, 0, 0, 0); }},
    {"cHive", placeholder<cHive>},
    {"cKnightBoss", placeholder<cKnightBoss>},
    {"cKnightBossLaser", [](scLevel* l) -> cEntity* { return new cKnightBossLaser(l, 0, 0, 15, false); }},
    {"cPlayer", [](scLevel* l) -> cEntity* { return new cPlayer(l, 0, 0); }},
    {"cSlime", placeholder<cSlime>},
    {"cSlugBoss", placeholder<cSlugBoss>},
    {"cSparkle", placeholder<cSparkle>},
    {"cSuperBullet", [](scLevel* l) -> cEntity* { return new cSuperBullet(l, 0, 0, 0, 0); }},
    {"cYeti", placeholder<cYeti>},
    {"cEyeBoss", placeholder<cEyeBoss>},
    {"cEyeBossBullet", placeholder<cEyeBossBullet>},
    {"cGhostBoss", placeholder<cGhostBoss>},
    {"cShootBlock", placeholder<cShootBlock>},
    {"cCowBoss", placeholder<cCowBoss>},
    {"cSteakBoss", placeholder<cSteakBoss>},
    {"cWalker", placeholder<cWalker>},
    {"cMoonMan", [](scLevel* l) -> cEntity* { return new cMoonMan(l, 0, 0); }},
    {"cEyegon", placeholder<cEyegon>},
    {"cBee", [](scLevel* l) -> cEntity* { return new cBee(l, 0, 0); }},
    {"cMummyBoss", placeholder<cMummyBoss>},
    {"cMummyBossBullet", [](scLevel* l) -> cEntity* { return new cMummyBossBullet(l, 0, 0, 0, 0); }},
    {"cOedKing", placeholder<cOedKing>},
};

}  // namespace

cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color) {
  for (const TileSpawn& spawn : kSpawnTable)
    if (spawn.tile == tile)
      return spawn.make(level, static_cast<float>(x), static_cast<float>(y), static_cast<unsigned char>(color));
  return nullptr;
}

std::vector<unsigned char> spawnKindColors(int tile) {
  struct Kinds {
    int tile;
    std::vector<unsigned char> (*colors)();
  };
  static const Kinds kKinds[] = {
      {TILE_SLIME, cSlime::kindColors},   {TILE_CRAWLER, cCrawler::kindColors}, {TILE_DRAGON, cDragon::kindColors},
      {TILE_YETI, cYeti::kindColors},     {TILE_WALKER, cWalker::kindColors},   {TILE_EYEGON, cEyegon::kindColors},
  };
  for (const Kinds& k : kKinds)
    if (k.tile == tile) return k.colors();
  return {};
}

cEntity* createEntityForClassID(scLevel* level, const std::string& classID) {
  for (const ClassEntry& entry : kClassRegistry)
    if (classID == entry.classID) return entry.make(level);
  return nullptr;
}
