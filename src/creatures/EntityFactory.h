#pragma once

#include <string>

class cEntity;
class scLevel;

// The entity a world tile spawns when its room is entered, placed at
// (x, y) with the tile's colour; nullptr when the tile spawns nothing.
cEntity* spawnEntityForTile(scLevel* level, int tile, int x, int y, int color);

// A new entity of the named class with placeholder arguments, ready for
// unserialize(); nullptr for an unknown name.
cEntity* createEntityForClassID(scLevel* level, const std::string& classID);
