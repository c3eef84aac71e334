#pragma once
// The two ways the level makes entities: from a tile when a room is filled, and from the class
// name stored in a saved game's entity record.
#include <string>
#include <vector>

class cEntity;
class scLevel;

// The entity that tile `tile` spawns at world position (x, y) with the tile's colour, or nullptr
// when that tile spawns nothing. The caller owns the result (normally it goes to scLevel::add).
cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color);

// The colours that spawn a kind of their own from `tile` (other hit points or damage), empty for
// a tile whose creature is the same in every colour or that spawns nothing.
std::vector<unsigned char> spawnKindColors(int tile);

// A placeholder entity of the named class, ready for its unserialize(), or nullptr for a name
// that no class has.
cEntity* createEntityForClassID(scLevel* level, const std::string& classID);
