// The level's status bar and its overlays that stop the world: the save question at a save
// location and the pause menu with its statistics pages. All their text is drawn with the sheet's
// letters by renderText/renderTextX, which also report whether the pointer lies on the text, so
// every menu works with the keys and with the mouse.
#include "gameplay/scLevel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "app/Engine.h"
#include "app/PCmain.h"
#include "app/Game.h"
#include "app/InputSnapshot.h"
#include "gameplay/LevelMenuLayout.h"
#include "gameplay/LevelResources.h"
#include "media/Colors.h"
#include "media/Sprite.h"
#include "screens/scMenu.h"

namespace {

constexpr unsigned char kWhite = 15;    // selected or hovered item
constexpr unsigned char kDarkGray = 12; // the other items
constexpr unsigned char kTitle = 7;
constexpr unsigned char kValue = 11;
constexpr float kStatusBarHeight = 24;

// Index into the letter sprites: digits 0-9, letters 10-35 (either case), "+" 40 when allowed;
// -1 leaves the cell empty.
int glyphIndex(char c, bool withPlus) {
    if (c >= '0' && c <= '9') return c - '0';
    unsigned char u = static_cast<unsigned char>(c);
    if (std::isalpha(u)) return 10 + (std::toupper(u) - 'A');
    if (withPlus && c == '+') return 40;
    return -1;
}

// Status bar, arrows and small text sit at fixed screen positions; drawing them in screen units
// keeps them still however the camera's fractions round. Their colours ignore the x-ray sight.
void drawOnScreen(Sprite* sprite, float sx, float sy, unsigned char colour) {
    if (!sprite) return;
    sprite->setPosition(sx, sy);
    sprite->setColorFromPointer(COLORSTRUCT::colorData(static_cast<char>(colour)));
    sprite->draw();
}

// The pointer in logical screen units; false when it is off the window.
bool pointerPosition(float& px, float& py) {
    const InputSnapshot& in = currentInput();
    if (in.mouseX < 0 || in.mouseY < 0) return false;
    sf::Vector2<int> p = eng.fixMousePositionForScreenSize({in.mouseX, in.mouseY});
    px = static_cast<float>(p.x);
    py = static_cast<float>(p.y);
    return true;
}

// The pause menu's main page items, on rows 5, 7 and 9 of the small-text grid.
struct PauseItem {
    const char* label;
    float row;
};
const PauseItem kPauseItems[] = {{"RESUME", 5}, {"STATISTICS", 7}, {"SAVE+EXIT", 9}};
constexpr int kPauseItemCount = 3;

// The statistics page: label rows; each value sits on the row below, ending at column 19.
enum class Stat { Deaths, Shots, Damage, PlayTime, Kills };
struct StatLine {
    const char* label;
    float row;
    Stat stat;
};
const StatLine kStatLines[] = {
    {"DEATHS", 3, Stat::Deaths},           {"SHOTS FIRED", 5, Stat::Shots},
    {"DAMAGE TAKEN", 7, Stat::Damage},     {"PLAY TIME", 9, Stat::PlayTime},
    {"ENEMIES KILLED", 11, Stat::Kills},
};

// The red squares form a ring of ten cells.
const int kRedRing[10][2] = {{2, 1}, {3, 0}, {4, 1}, {4, 2}, {3, 3},
                             {2, 4}, {1, 3}, {0, 2}, {0, 1}, {1, 0}};

struct StatsPageTitle {
    const char* text;
    float dx;
};
const StatsPageTitle kStatsTitles[] = {{"STATS", 120}, {"SQUARES", 96}, {"RED SQUARES", 48}, {"MAP", 144}};

levelmenu::BarColours statusBarColours;

// A key press: down in this frame and up in the last.
bool menuPress(bool down, bool last) { return down && !last; }

}  // namespace

namespace levelmenu {

std::vector<BarPiece> statusBarPieces(unsigned hp, unsigned maxHp, int powerupTimer,
                                      bool powerupIsHealth, const unsigned char flash[8],
                                      BarColours& colours) {
    if (powerupTimer > 0) {
        if (powerupIsHealth) {
            unsigned char c = flash[powerupTimer % 8];
            for (int cell : {0, 1, 2, 4}) colours.cell[cell] = c;
        }
    } else {
        colours.cell[0] = colours.cell[1] = colours.cell[4] = 15;
        colours.cell[2] = hp <= maxHp / 4 ? 2 : 6;
    }
    std::vector<BarPiece> pieces;
    pieces.push_back({0, 3, colours.cell[0]});
    unsigned drawn = maxHp < kMaxDrawnSegments ? maxHp : kMaxDrawnSegments;
    for (unsigned i = 1; i <= drawn; ++i) {
        int x = 9 + 6 * static_cast<int>(i - 1);
        pieces.push_back({1, x, colours.cell[1]});
        if (i <= hp) pieces.push_back({2, x, colours.cell[2]});
    }
    // Far beyond the screen for a huge maximum; the position is kept for the record.
    long rightEnd = 9 + 6L * maxHp;
    pieces.push_back({4, rightEnd > 100000 ? 100000 : static_cast<int>(rightEnd), colours.cell[4]});
    return pieces;
}

}  // namespace levelmenu

bool scLevel::renderText(const std::string& text, float x, float y, unsigned char colour) {
    for (size_t k = 0; k < text.size(); ++k) {
        int glyph = glyphIndex(text[k], false);
        if (glyph >= 0) renderSprite(sprLetter[glyph], x + 24.0f * k, y, colour, true);
    }
    float px, py;
    if (!pointerPosition(px, py)) return false;
    // The pointer in world units on the row where the text is drawn (below the status bar).
    float wx = px + cameraX, wy = py + cameraY - kStatusBarHeight;
    return wx >= x && wx < x + 24.0f * text.size() && wy >= y && wy < y + 24.0f;
}

bool scLevel::renderTextX(const std::string& text, float column, float row, unsigned char colour) {
    float sx = 16.0f * column, sy = 16.0f * row;
    for (size_t k = 0; k < text.size(); ++k) {
        int glyph = glyphIndex(text[k], true);
        if (glyph >= 0) drawOnScreen(sprLetterX[glyph], sx + 16.0f * k, sy, colour);
    }
    float px, py;
    if (!pointerPosition(px, py)) return false;
    // A 24-unit band that begins 8 units above the text.
    return px >= sx && px < sx + 16.0f * text.size() && py >= sy - 8 && py < sy + 16;
}

void scLevel::activateSaveMachine(const std::string& name) {
    printf("Save location activated.\n");
    lastSaveLocation = name;
    // Healing and the respawn point take effect whatever the answer; only the file waits for it.
    commitRespawnState();
    saveDialogOpen = true;
    pauseCursor = 1;
    menuButtonLast = true;  // the press that used the save location does not answer
}

void scLevel::drawStatusBar() {
    std::vector<levelmenu::BarPiece> pieces = levelmenu::statusBarPieces(
        playerHP, playerMaxHP, powerupTimer, powerupIsHealth, powerupColor, statusBarColours);
    if (sprWater[8]) {
        sprWater[8]->setScale(15, 1);
        drawOnScreen(sprWater[8], 0, 0, 0);
        sprWater[8]->setScale(1, 1);
    }
    for (const levelmenu::BarPiece& p : pieces) drawOnScreen(sprHealthbar[p.picture], p.x, 0, p.colour);
}

void scLevel::runSaveQuestion() {
    Game* g = getGame();
    hoverItem = -1;
    drawDialogBox();
    renderText("SAVE", cameraX + 132, cameraY + 48, kWhite);
    struct Answer {
        const char* text;
        float dx;
        int value;
    };
    const Answer answers[] = {{"YES", 72, 1}, {"NO", 240, 0}};
    for (const Answer& a : answers) {
        if (renderText(a.text, cameraX + a.dx, cameraY + 120, pauseCursor == a.value ? kWhite : kDarkGray)) {
            hoverItem = a.value;
            if (mouseMoved) pauseCursor = a.value;
        }
    }
    if (!g) return;
    if (menuPress(g->detectMenuLeft(), leftLast)) pauseCursor = 1;
    if (menuPress(g->detectMenuRight(), rightLast)) pauseCursor = 0;
    bool answered = menuPress(g->detectMenuConfirm(), menuButtonLast) ||
                    (mouseClicked && pauseCursor == hoverItem);
    if (!answered) return;
    if (pauseCursor == 1) {
        g->playSound(sndSave);
        saveGameToFile(2);
    }
    saveDialogOpen = false;
}

namespace {

std::string statisticText(const scLevel& lv, Stat stat) {
    switch (stat) {
    case Stat::Deaths: return std::to_string(lv.statisticDeaths);
    case Stat::Shots: return std::to_string(lv.statisticShotsFired);
    case Stat::Damage: return std::to_string(lv.statisticDamageTaken);
    case Stat::PlayTime: return scLevel::playTimeText(lv.statisticTimeSeconds);
    case Stat::Kills: return std::to_string(lv.statisticEnemiesKilled);
    }
    return "";
}

void runPauseMainPage(scLevel& lv) {
    Game* g = lv.getGame();
    lv.hoverItem = -1;
    lv.renderText("PAUSED", lv.cameraX + 112, lv.cameraY, kTitle);
    for (int i = 0; i < kPauseItemCount; ++i) {
        bool selected = lv.pauseCursor == i;
        std::string text = selected ? std::string(" ") + kPauseItems[i].label : kPauseItems[i].label;
        if (lv.renderTextX(text, 8, kPauseItems[i].row, selected ? kWhite : kDarkGray)) {
            lv.hoverItem = i;
            if (lv.mouseMoved) lv.pauseCursor = i;
        }
    }
    if (!g) return;
    if (menuPress(g->detectMenuLeft(), lv.leftLast)) lv.pauseCursor = lv.pauseCursor <= 0 ? 2 : lv.pauseCursor - 1;
    if (menuPress(g->detectMenuRight(), lv.rightLast)) lv.pauseCursor = lv.pauseCursor >= 2 ? 0 : lv.pauseCursor + 1;
    bool chosen = menuPress(g->detectMenuConfirm(), lv.menuButtonLast) ||
                  (lv.mouseClicked && lv.pauseCursor == lv.hoverItem);
    if (!chosen) return;
    switch (lv.pauseCursor) {
    case 0:
        lv.paused = false;
        break;
    case 1:
        lv.pausePage = 1;
        lv.statsPage = 0;
        break;
    case 2:
        lv.paused = false;
        // A game that could not be saved stays open: its dialog says why.
        if (lv.saveGameToFile(1)) g->setCurrentScreen(new scMenu(g));
        break;
    default:
        break;
    }
}

void runStatisticsPage(scLevel& lv) {
    Game* g = lv.getGame();
    lv.hoverItem = -1;
    if (g && g->mouseCheckSquare(0, 0, 24, 1, 1)) lv.hoverItem = 0;
    if (g && g->mouseCheckSquare(14, 0, 24, 1, 1)) lv.hoverItem = 1;
    drawOnScreen(sprArrowLeft, 0, 0, lv.hoverItem == 0 ? kWhite : kDarkGray);
    drawOnScreen(sprArrowRight, 336, 0, lv.hoverItem == 1 ? kWhite : kDarkGray);

    int page = lv.statsPage < 0 || lv.statsPage > scLevel::STATS_PAGE_MAP ? 0 : lv.statsPage;
    lv.renderText(kStatsTitles[page].text, lv.cameraX + kStatsTitles[page].dx, lv.cameraY - 12, kTitle);
    if (page == scLevel::STATS_PAGE_MAP) {
        lv.drawVisitedMap();
    } else if (page == 0) {
        for (const StatLine& line : kStatLines) {
            lv.renderTextX(line.label, 1, line.row, kWhite);
            std::string value = statisticText(lv, line.stat);
            lv.renderTextX(value, 19.0f - value.size(), line.row + 1, kValue);
        }
    } else if (page == 1) {
        for (unsigned i = 0; i < 45; ++i)
            lv.renderSprite(sprCollection[i < lv.hiddenCubes ? 0 : 1], lv.cameraX + 72 + 24.0f * (i % 9),
                         lv.cameraY + 48 + 24.0f * (i / 9), 6, true);
    } else {
        for (unsigned i = 0; i < 10; ++i)
            lv.renderSprite(sprCollection[i < lv.hiddenCubesRed ? 0 : 1], lv.cameraX + 120 + 24.0f * kRedRing[i][0],
                         lv.cameraY + 48 + 24.0f * kRedRing[i][1], 2, true);
    }

    if (!g) return;
    if (menuPress(g->detectMenuConfirm(), lv.menuButtonLast) || (lv.mouseClicked && lv.hoverItem == -1)) {
        lv.pausePage = 0;
        return;
    }
    // The pages in turn: STATS, SQUARES, RED SQUARES (hidden until a red item has been found)
    // and last the MAP, wrapping at both ends.
    std::vector<int> order = {0, 1};
    if (lv.hiddenCubesRed > 0) order.push_back(2);
    order.push_back(scLevel::STATS_PAGE_MAP);
    const int count = static_cast<int>(order.size());
    int at = static_cast<int>(std::find(order.begin(), order.end(), page) - order.begin());
    if (at >= count) at = 0;
    if (menuPress(g->detectMenuLeft(), lv.leftLast) || (lv.mouseClicked && lv.hoverItem == 0))
        lv.statsPage = order[(at + count - 1) % count];
    else if (menuPress(g->detectMenuRight(), lv.rightLast) || (lv.mouseClicked && lv.hoverItem == 1))
        lv.statsPage = order[(at + 1) % count];
}

}  // namespace

void scLevel::runPauseMenu() {
    if (pausePage == 0) runPauseMainPage(*this);
    else runStatisticsPage(*this);
}

std::string scLevel::playTimeText(int s) {
    std::string text;
    if (s > 3599) text += std::to_string(s / 3600) + "H ";
    if (s > 59) text += std::to_string(s / 60 - 60 * (s / 3600)) + "M ";
    text += std::to_string(s % 60) + "S";
    return text;
}
