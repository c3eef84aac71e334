#pragma once
// The labelled world map: every tile drawn with its sheet picture in its colour (as the editor
// shows it), cropped to the rooms and scaled down, each room outlined and tinted in its area's
// colour, the areas named, and marks with labels for the player start, save points, powerups,
// bosses and portals. Text is drawn with the sheet's letter cells.
#include <SFML/Graphics/Image.hpp>
#include <string>

class LevelData;

struct WorldMapOptions {
    int pixelsPerTile = 4;  // 1 to 8; the sheet has 8 pixels a tile
};

// Where the map lies in the world, in tiles: the chunks of every room.
struct MapExtent {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // tiles [x0, x1) x [y0, y1)
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};
MapExtent roomExtent(const LevelData& level);

// Height in map pixels of the band with the title and the area legend above the world.
constexpr int kMapHeader = 44;

// Draws the map of `level` with the picture sheet `sheet` (the game's 8bitquor.png) into `out`:
// the header band, then the world at (0, kMapHeader). False with a reason when the world has no
// room or the sheet is not a 32 x 32 cell sheet.
bool drawWorldMap(const LevelData& level, const sf::Image& sheet, const WorldMapOptions& options, sf::Image& out,
                  std::string& error);
