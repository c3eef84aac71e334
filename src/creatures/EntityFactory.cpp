// Stand-in spawn table and class registry; the creatures code replaces it.
#include "creatures/EntityFactory.h"

cEntity* spawnEntityForTile(scLevel*, int, int, int, int) { return nullptr; }
cEntity* createEntityForClassID(scLevel*, const std::string&) { return nullptr; }
