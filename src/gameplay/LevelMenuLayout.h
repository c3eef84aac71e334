// Layout of the level's status bar: which health-bar picture goes where, in which colour. Kept
// apart from the drawing so the rules can be checked without a window.
#pragma once

#include <vector>

namespace levelmenu {

// One picture of the bar. `picture` indexes the five health-bar cells (0 left end, 1 empty
// segment, 2 full segment, 4 right end); x is in screen units, the bar's row is y 0.
struct BarPiece {
    int picture;
    int x;
    unsigned char colour;
};

// Colours of the health-bar cells carried from frame to frame: during a powerup pause the bar
// keeps the colours it had, and a health orb's pause makes it flash.
struct BarColours {
    unsigned char cell[5] = {15, 15, 6, 15, 15};
};

// Segments further right than this lie off the 360-unit screen and are not drawn.
constexpr unsigned kMaxDrawnSegments = 59;

// Updates `colours` for this frame and returns the pieces in drawing order.
std::vector<BarPiece> statusBarPieces(unsigned hp, unsigned maxHp, int powerupTimer,
                                      bool powerupIsHealth, const unsigned char flash[8],
                                      BarColours& colours);

}  // namespace levelmenu
