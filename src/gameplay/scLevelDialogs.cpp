// Special actions (the turning points of the story) and the dialog boxes
// of four lines of eleven characters.
#include "gameplay/scLevel.h"

#include <cstdio>

#include "app/Game.h"
#include "media/Sprite.h"
#include "screens/scEnd.h"


namespace {

// Queues boxes of text for powerups, first finds and story turning points, and shows them one at a
// time over the level. Each box is split across four parallel queues, one per row, which are
// pushed and popped together so that their fronts belong to the same box. While a box waits, the
// level's frame loop holds the world still, and a fresh press or click moves on to the next.
constexpr size_t LINE_LENGTH = 11;

struct Dialog {
    // Spaces do the centring, since rows are drawn from a fixed left edge: "    YOU    " is 4 + 3
    // + 4 = 11 cells.
    const char* lines[4];
};

const Dialog FIRE_DIALOG = {{"    LAVA   ", "  WILL NO  ", "LONGER HARM", "    YOU    "}};
const Dialog XRAY_DIALOG = {{"  HOLD THE ", "   SHOOT   ", " BUTTON TO ", "SEE THINGS "}};
const Dialog RUN_DIALOG = {{"DOUBLE TAP ", "LEFT OR    ", "RIGHT TO   ", "RUN FAST   "}};
const Dialog GO_TO_STATISTICS = {{" PAUSE THE ", "  GAME AND ", "   GO TO   ", "STATISTICS "}};
const Dialog GREEN_FOUND = {{"THESE ARE ", "  HIDDEN  ", "AROUND THE", "GAME WORLD"}};
const Dialog RED_FOUND = {{" YOU FOUND ", "   A RED   ", "SORBET BALL", ""}};
const Dialog NO_LIFE = {{"", "YOU HAVE NO ", "    LIFE    ", ""}};
const Dialog BACK_AT_START[] = {
    {{"", "A WINNER IS", "    YOU    ", ""}},
    {{"", "ONE SMALL  ", " PROBLEM...", ""}},
    {{"YOUR ROCKET", "  IS STILL ", "   BROKEN. ", ""}},
    {{"", "YOU ARE    ", "STUCK HERE ", ""}},
    {{"...        ", "", "", ""}},
    {{"", "FIND ALL 45", "GREEN ITEMS", ""}},
};

}  // namespace

void scLevel::showGeneralDialog(const std::string& l1, const std::string& l2, const std::string& l3,
                                const std::string& l4)
{
    const std::string* lines[4] = {&l1, &l2, &l3, &l4};
    // Blank rows are pushed too, which keeps the four queues equally long. Text beyond the
    // eleventh character is cut off.
    for (int k = 0; k < 4; ++k) dialogLines[k].push(lines[k]->substr(0, LINE_LENGTH));
    // The press that queued it (a portal, a pick-up) is still down: it must not also dismiss it.
    menuButtonLast = true;
}

static void queue(scLevel* level, const Dialog& d)
{
    level->showGeneralDialog(d.lines[0], d.lines[1], d.lines[2], d.lines[3]);
}

bool scLevel::hasGeneralDialog() const
{
    // A blank row still counts as an entry, because the test is on the queue and not on its text.
    for (const auto& q : dialogLines)
        if (!q.empty()) return true;
    return false;
}

void scLevel::queuePowerupDialogs()
{
    switch (lastPowerup) {
    case POWERUP_FIRE: queue(this, FIRE_DIALOG); break;
    case POWERUP_XRAY: queue(this, XRAY_DIALOG); break;
    case POWERUP_RUN: queue(this, RUN_DIALOG); break;
    case LAST_PICKUP_FIRST_GREEN:
        // First in, first out: the hint about the statistics shows before the box about the find.
        queue(this, GO_TO_STATISTICS);
        queue(this, GREEN_FOUND);
        break;
    case LAST_PICKUP_FIRST_RED:
        queue(this, GO_TO_STATISTICS);
        queue(this, RED_FOUND);
        break;
    default: break;  // the jump and shot powerups explain themselves
    }
}

void scLevel::setSpecialAction(const std::string& action)
{
    specialAction = action;
    if (action == "ENDOFGAMEWHERETHEPLAYERGETSEATEN") {
        lastSaveLocation = LevelData::SPAWN_NAME;
        std::printf("SAVING THE GAME NOW\n");
        saveGameToFile(2);
        std::printf("DID IT SAVE?\n");
        if (getGame()) getGame()->setCurrentScreen(new scEnd(getGame()));
    } else if (action == LevelData::SPAWN_NAME) {
        // Back at the start: a save there, then the story's verdict.
        lastSaveLocation = action;
        commitRespawnState();
        saveGameToFile(2);
        if (hiddenCubes == levelData.getCollectionCount()) {
            queue(this, NO_LIFE);
        } else {
            // Six boxes in array order, so the player needs six separate presses to get through
            // them.
            for (const Dialog& d : BACK_AT_START) queue(this, d);
        }
    }
}

void scLevel::drawDialogBox()
{
    // Another overlay may have stretched the sides; the box is 11 x 4 cells inside.
    if (sprDialogSide[1] && sprDialogSide[1]->getScaleY() > 4.5f) {
        // Four cells of 24 units span the side from 48 to 144, where the bottom edge starts;
        // eleven cells span the body from 48 to 312, where the right edge starts.
        sprDialogSide[1]->setScale(1, 4);
        if (sprDialogSide[3]) sprDialogSide[3]->setScale(1, 4);
        if (sprDialogBody) sprDialogBody->setScale(11, 4);
    }
    struct Piece {
        Sprite* sprite;
        float dx, dy;
    };
    const Piece pieces[] = {
        {sprDialogCorner[0], 24, 24}, {sprDialogSide[0], 48, 24},    {sprDialogCorner[1], 312, 24},
        {sprDialogSide[1], 312, 48},  {sprDialogCorner[2], 312, 144}, {sprDialogSide[2], 48, 144},
        {sprDialogCorner[3], 24, 144}, {sprDialogSide[3], 24, 48},   {sprDialogBody, 48, 48},
    };
    // renderSprite subtracts the camera again, so the box stays fixed on the screen, 24 units
    // lower for the status bar.
    for (const Piece& p : pieces) renderSprite(p.sprite, cameraX + p.dx, cameraY + p.dy, 15, true);
}

void scLevel::runGeneralDialog()
{
    if (!hasGeneralDialog()) return;
    drawDialogBox();
    for (int k = 0; k < 4; ++k) {
        if (!dialogLines[k].empty())
            renderText(dialogLines[k].front(), cameraX + 48, cameraY + 48 + 24.0f * k, 15);
    }
    const bool pressed = getGame() && getGame()->detectInputAction() && !menuButtonLast;
    if (pressed || mouseClicked) {
        // Popping after drawing leaves the dismissed box visible for this frame; the next one
        // appears a frame later.
        for (auto& q : dialogLines)
            if (!q.empty()) q.pop();
    }
}
