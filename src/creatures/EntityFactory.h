#pragma once
// The two ways the level makes entities: from a tile when a room is filled, and from the class
// name stored in a saved game's entity record. Both, and the kill statistic's rule, read one
// registry with a row per class.
#include <string>
#include <vector>

class cEntity;
class scLevel;

struct CreatureKind {
  const char* classID;  // the "classID" of its saved records
  const char* type;     // the entity's type, which contact and shot tests look for ("" for none)
  unsigned char tile;   // the tile a room spawns it from, when fromTile is set
  // Makes it from its tile at world position (x, y) with the tile's colour; null: never from a tile.
  cEntity* (*fromTile)(scLevel* level, float x, float y, unsigned char colour);
  // A placeholder ready for its unserialize().
  cEntity* (*fromRecord)(scLevel* level);
  // The colours that make a kind of their own (other hit points or damage); null: all alike.
  std::vector<unsigned char> (*kindColors)();
  bool killCounts;  // its death counts among the enemies killed
};

// Every registered class, one row each.
const CreatureKind* creatureKindsBegin();
const CreatureKind* creatureKindsEnd();
// The row of the creature that a room spawns from `tile`, or nullptr.
const CreatureKind* creatureKindForTile(int tile);
// The bosses (and the steak the cow leaves) are the creatures whose kill is not counted.
inline bool isBoss(const CreatureKind& kind) { return !kind.killCounts; }

// Whether the death of a creature of this type counts among the enemies killed: not for bosses
// and the steak. A type that no row names (an inert copy's "nothing") counts.
bool killCountsForType(const std::string& type);

// The entity that tile `tile` spawns at world position (x, y) with the tile's colour, or nullptr
// when that tile spawns nothing. The caller owns the result (normally it goes to scLevel::add).
cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color);

// The colours that spawn a kind of their own from `tile` (other hit points or damage), empty for
// a tile whose creature is the same in every colour or that spawns nothing.
std::vector<unsigned char> spawnKindColors(int tile);

// A placeholder entity of the named class, ready for its unserialize(), or nullptr for a name
// that no class has.
cEntity* createEntityForClassID(scLevel* level, const std::string& classID);
