#pragma once
// How the editor shows a world's tiles: the sheet cells it registers for every tile id and the
// picture and colour of one placed tile. The editor's view and image export draw with these, and
// so does the world map tool.
#include <SFML/Graphics/Rect.hpp>

class LevelData;
class TILEMANAGER;

// Registers every tile id's sheet cells (and the letter tiles) for a sheet of that pixel size.
void registerEditorTiles(TILEMANAGER& tiles, unsigned int sheetWidth, unsigned int sheetHeight);

// The sheet rectangle and palette colour of the tile at (x, y); colour 0 stays 0 (the editor
// shows those tiles in a changing colour). Liquids keep their own colour and show their body cell
// under anything but an X-ray block. False for an empty tile or one without a picture.
bool editorTileLook(const LevelData& world, const TILEMANAGER& tiles, int x, int y, sf::IntRect& rect,
                    int& colour);
