#pragma once
// The decompiler: a world in memory (a level file the editor saved, say) back into the text form
// of the world sources (assets/world/README.md), so that it can join them. Compiling the text
// gives the same world: the same bytes when written, for every file that the game or the
// compiler wrote from a world (the rows and columns stored are the ones holding tiles).
#include <string>

class LevelData;

// Fills `text` with the source of `level`; rooms are named `PREFIX_CX_CY` after their first
// chunk. Returns false with `error` set when the world cannot be written as source (no player
// start, or tiles beyond the last whole chunk column).
bool decompileWorld(const LevelData& level, const std::string& prefix, std::string& text,
                    std::string& error);
