// How the player is drawn: two figure families by video mode, after-images while running, the
// hurt flash, the x-ray sight and the colour cycle of the powerup pause.
#include "gameplay/cPlayer.h"

#include <algorithm>

#include "app/GameOptions.h"
#include "gameplay/Coordinates.h"
#include "gameplay/scLevel.h"

// The position is snapped to whole pixels before drawing. Passing true for keepColour stops the
// x-ray sight from whitening the figure. The picture index is not checked here, so callers must
// keep it in range.
void cPlayer::drawFigure(Sprite* const* pictures, int picture, float px, float py, unsigned char colour)
{
    level->renderSprite(pictures[picture], (float)wholePixel(px), (float)wholePixel(py), colour, true);
}

void cPlayer::render()
{
    const int mode = GAMEOPTIONSSTRUCT::graphicsMode;
    const bool pause = level->doingPowerupAnimation();
    const bool bright = hurtFlash || level->getSightMode();
    // Frames 0 to 9 give picture 0 and 10 to 19 give picture 1; the clamp holds anything outside
    // that, so 25 also gives 1.
    const int picture = std::clamp(frame / 10, 0, 1);
    // The mask wraps the counter over eight colours, so 9 picks entry 1.
    const int pauseColour = powerupColor[powerupFrame & 7];

    if (mode < 2 || mode >= 50) {
        Sprite* const* figure = faceDir == 0 ? sprPlayerLeft : sprPlayerRight;
        if (pause) {
            drawFigure(figure, picture, x, y, pauseColour);
            return;
        }
        if (running) {
            // Drawn back to front, so the figure covers its after-images.
            drawFigure(figure, picture, xPrev[1], yPrev[1], bright ? runColors[5] : runColors[2]);
            drawFigure(figure, picture, xPrev[0], yPrev[0], bright ? runColors[4] : runColors[1]);
        }
        // Bright wins over running, and the player's own colour shows when neither holds.
        drawFigure(figure, picture, x, y, bright ? 15 : running ? 3 : color);
        return;
    }
    Sprite* const* figure = faceDir == 0 ? sprVessel17Left : sprVessel17Right;
    if (pause) {
        // In this family pictures 2 and 3 are the bright pair.
        drawFigure(figure, picture + 2, x, y, pauseColour);
        return;
    }
    const int shown = bright ? picture + 2 : picture;
    if (running) {
        drawFigure(figure, shown, xPrev[1], yPrev[1], runColors[5]);
        drawFigure(figure, shown, xPrev[0], yPrev[0], runColors[4]);
    }
    drawFigure(figure, shown, x, y, 15);
}
