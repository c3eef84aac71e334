#pragma once
// The two ways the level makes entities: from a tile when a room is filled, and from the class
// name stored in a saved game's entity record.
#include <string>

class cEntity;
class scLevel;

// The entity that tile `tile` spawns at world position (x, y) with the tile's colour, or nullptr
// when that tile spawns nothing. The caller owns the result (normally it goes to scLevel::add).
cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color);

// A placeholder entity of the named class, ready for its unserialize(), or nullptr for a name
// that no class has.
cEntity* createEntityForClassID(scLevel* level, const std::string& classID);
