// The status bar, the save question and the pause menu with its statistics pages, driven by
// scripted keys and pointer positions.
#include "saves_fixture.h"

#include <SFML/Window/Keyboard.hpp>

#include "gameplay/LevelMenuLayout.h"
#include "gameplay/LevelResources.h"
#include "media/Colors.h"
#include "media/Sprite.h"

namespace {

const unsigned char kFlash[8] = {2, 13, 14, 5, 7, 10, 9, 3};

InputSnapshot keys(bool left, bool right, bool action, bool pause = false) {
    InputSnapshot in;
    in.left = left;
    in.right = right;
    in.action = action;
    in.pause = pause;
    return in;
}
const InputSnapshot kLeft = keys(true, false, false);
const InputSnapshot kRight = keys(false, true, false);
const InputSnapshot kAction = keys(false, false, true);
const InputSnapshot kPause = keys(false, false, false, true);

// The pointer at a logical screen position (the window is twice as large), optionally clicking.
InputSnapshot pointer(int x, int y, bool button = false) {
    InputSnapshot in;
    in.mouseX = 2 * x;
    in.mouseY = 2 * y;
    in.mouseLeft = button;
    return in;
}

}  // namespace

TEST(LevelPlayTimeText, HoursMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {0, "0S"}, {59, "59S"}, {60, "1M 0S"}, {3599, "59M 59S"}, {3600, "1H 0M 0S"}, {3725, "1H 2M 5S"},
        {90061, "25H 1M 1S"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(scLevel::playTimeText(seconds), text) << seconds;
}

TEST(LevelStatusBar, SegmentsAndColours) {
    struct Case {
        unsigned hp, maxHp;
        unsigned char full;
    };
    // A full segment is red at a quarter of the maximum or less (integer division), else lime.
    const Case cases[] = {{5, 5, 6}, {1, 5, 2}, {2, 8, 2}, {3, 8, 6}, {0, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hp) + " of " + std::to_string(c.maxHp));
        levelmenu::BarColours colours;
        auto pieces = levelmenu::statusBarPieces(c.hp, c.maxHp, 0, false, kFlash, colours);
        ASSERT_EQ(pieces.size(), 2 + c.maxHp + c.hp);
        EXPECT_EQ(pieces.front().picture, 0);
        EXPECT_EQ(pieces.front().x, 3);
        EXPECT_EQ(pieces.back().picture, 4);
        EXPECT_EQ(pieces.back().x, 9 + 6 * static_cast<int>(c.maxHp));
        unsigned full = 0, empty = 0;
        for (const auto& p : pieces) {
            if (p.picture == 2) {
                EXPECT_EQ(p.x, 9 + 6 * static_cast<int>(full));
                EXPECT_EQ(p.colour, c.full);
                ++full;
            } else {
                EXPECT_EQ(p.colour, 15);
                empty += p.picture == 1;
            }
        }
        EXPECT_EQ(full, c.hp);
        EXPECT_EQ(empty, c.maxHp);
    }
}

TEST(LevelStatusBar, PowerupPausesKeepOrFlashTheColours) {
    levelmenu::BarColours colours;
    levelmenu::statusBarPieces(2, 8, 0, false, kFlash, colours);  // red segments before the pause
    // Any other pause keeps the colours the bar had, even when the hit points changed meanwhile.
    for (const auto& p : levelmenu::statusBarPieces(8, 8, 10, false, kFlash, colours))
        EXPECT_EQ(p.colour, p.picture == 2 ? 2 : 15);
    // A health orb's pause flashes every cell in the powerup colour of the timer.
    for (int timer : {9, 12}) {
        for (const auto& p : levelmenu::statusBarPieces(2, 8, timer, true, kFlash, colours))
            EXPECT_EQ(p.colour, kFlash[timer % 8]) << timer;
    }
    // After the pause the normal colours come back.
    for (const auto& p : levelmenu::statusBarPieces(8, 8, 0, false, kFlash, colours))
        EXPECT_EQ(p.colour, p.picture == 2 ? 6 : 15);
}

TEST(LevelStatusBar, HugeMaximumDrawsOnlyWhatFitsOnScreen) {
    levelmenu::BarColours colours;
    auto pieces = levelmenu::statusBarPieces(4000000000u, 4000000000u, 0, false, kFlash, colours);
    EXPECT_EQ(pieces.size(), 2 + 2 * levelmenu::kMaxDrawnSegments);
}

class LevelMenusTest : public SavedGameTest {
protected:
    void SetUp() override {
        SavedGameTest::SetUp();
        startLevel(1);
        frames(2);
    }
    void tap(const InputSnapshot& in) {
        frame(in);
        frame();
    }
    // Moves the pointer onto (x, y), then clicks there without moving.
    void click(int x, int y) {
        frame(pointer(x, y));
        frame(pointer(x, y, true));
        frame(pointer(x, y));
    }
    std::string screenAsked() {
        cScreen* s = game.getCurrentScreen();
        return s ? s->getName() : "";
    }
};

TEST_F(LevelMenusTest, PauseRightTwiceAndActionSavesInFullAndOpensTheMainMenu) {
    tap(kPause);
    ASSERT_TRUE(level->paused);
    EXPECT_EQ(level->pauseCursor, 0);
    tap(kRight);
    tap(kRight);
    EXPECT_EQ(level->pauseCursor, 2);
    tap(kAction);
    EXPECT_FALSE(level->paused);
    EXPECT_EQ(screenAsked(), "menu");
    Bytes file = readBytes(slotPath());
    EXPECT_NE(std::string(file.begin(), file.end()).find("OHCRAP"), std::string::npos);
}

TEST_F(LevelMenusTest, CursorWrapsAndResumeAndPauseKeyClose) {
    tap(kPause);
    tap(kLeft);
    EXPECT_EQ(level->pauseCursor, 2);
    tap(kRight);
    EXPECT_EQ(level->pauseCursor, 0);
    tap(kAction);
    EXPECT_FALSE(level->paused) << "RESUME";
    tap(kPause);
    tap(kRight);
    tap(kAction);
    ASSERT_EQ(level->pausePage, 1);
    tap(kPause);
    EXPECT_FALSE(level->paused) << "the pause key closes the statistics page too";
    tap(kPause);
    EXPECT_EQ(level->pausePage, 0);
    EXPECT_EQ(level->pauseCursor, 0);
}

TEST_F(LevelMenusTest, UpDownAndReturnMoveAndChooseInThePauseMenu) {
    auto pressKey = [&](int code) {
        InputSnapshot in;
        in.keys[code] = true;
        mapControlsFromKeys(in);
        for (int i = 0; i < 5; ++i) frame(in);
        frames(2);
    };
    tap(kPause);
    pressKey(sf::Keyboard::Down);
    EXPECT_EQ(level->pauseCursor, 1);
    pressKey(sf::Keyboard::Return);
    EXPECT_EQ(level->pausePage, 1);
    pressKey(sf::Keyboard::Return);
    EXPECT_EQ(level->pausePage, 0);
    pressKey(sf::Keyboard::Up);  // the jump key: it does nothing in the menu, so it moves there
    EXPECT_EQ(level->pauseCursor, 0);
    pressKey(sf::Keyboard::Return);
    EXPECT_FALSE(level->paused);
}

TEST_F(LevelMenusTest, StatisticsPagesHideTheRedPageUntilARedItemIsFound) {
    tap(kPause);
    tap(kRight);
    tap(kAction);
    ASSERT_EQ(level->pausePage, 1);
    EXPECT_EQ(level->statsPage, 0);
    // STATS, SQUARES, then the MAP last; the red page only once a red item is found.
    tap(kRight);
    EXPECT_EQ(level->statsPage, 1);
    tap(kRight);
    EXPECT_EQ(level->statsPage, scLevel::STATS_PAGE_MAP);
    tap(kRight);
    EXPECT_EQ(level->statsPage, 0);
    tap(kLeft);
    EXPECT_EQ(level->statsPage, scLevel::STATS_PAGE_MAP) << "from the first page back to the last";
    tap(kLeft);
    EXPECT_EQ(level->statsPage, 1);

    level->hiddenCubesRed = 1;
    tap(kRight);
    EXPECT_EQ(level->statsPage, 2);
    tap(kRight);
    EXPECT_EQ(level->statsPage, scLevel::STATS_PAGE_MAP);
    tap(kLeft);
    EXPECT_EQ(level->statsPage, 2);
    tap(kRight);
    tap(kRight);
    EXPECT_EQ(level->statsPage, 0);
    tap(kAction);
    EXPECT_EQ(level->pausePage, 0);
}

TEST_F(LevelMenusTest, MouseOnThePauseMenu) {
    tap(kPause);
    // "STATISTICS" on row 7 from column 8: x 128-287, y 104-127 on the screen.
    frame(pointer(130, 104));
    EXPECT_EQ(level->hoverItem, 1);
    EXPECT_EQ(level->pauseCursor, 1);
    frame(pointer(130, 128));
    EXPECT_EQ(level->hoverItem, -1) << "below the 24-unit band";
    // A pointer that rests on an item without moving does not select it.
    frame(pointer(130, 110));
    level->pauseCursor = 0;
    frame(pointer(130, 110));
    EXPECT_EQ(level->hoverItem, 1);
    EXPECT_EQ(level->pauseCursor, 0);

    click(131, 110);
    ASSERT_EQ(level->pausePage, 1);
    // The arrows in the status-bar row page through the statistics; a click elsewhere goes back.
    click(340, 10);
    EXPECT_EQ(level->statsPage, 1);
    click(5, 10);
    EXPECT_EQ(level->statsPage, 0);
    click(180, 150);
    EXPECT_EQ(level->pausePage, 0);
}

TEST_F(LevelMenusTest, SaveQuestionAnswersAndHealing) {
    level->playerHP = 2;
    level->activateSaveMachine("A");
    ASSERT_TRUE(level->saveDialogOpen);
    EXPECT_EQ(level->playerHP, level->playerMaxHP);
    EXPECT_EQ(level->pauseCursor, 1);

    // An empty spot of the box answers nothing.
    click(180, 110);
    EXPECT_TRUE(level->saveDialogOpen);
    // "NO" is at world (cameraX + 240, cameraY + 120): screen x 240-287, y 144-167.
    click(250, 150);
    EXPECT_FALSE(level->saveDialogOpen);
    EXPECT_FALSE(fs::exists(slotPath()));
    EXPECT_EQ(level->lastSaveLocation, "A");

    // Keys: right selects no, left yes, the action key answers.
    level->activateSaveMachine("A");
    tap(kRight);
    EXPECT_EQ(level->pauseCursor, 0);
    tap(kLeft);
    EXPECT_EQ(level->pauseCursor, 1);
    tap(kAction);
    EXPECT_FALSE(level->saveDialogOpen);
    Bytes file = readBytes(slotPath());
    EXPECT_NE(std::string(file.begin(), file.end()).find("WOOGAWOOGAWOO"), std::string::npos);
}

TEST_F(LevelMenusTest, TheActionPressThatOpensTheQuestionDoesNotAnswerIt) {
    level->activateSaveMachine("A");
    frame(kAction);  // still held from the press on the save location
    EXPECT_TRUE(level->saveDialogOpen);
    frame();
    frame(kAction);
    EXPECT_FALSE(level->saveDialogOpen);
}

TEST_F(LevelMenusTest, StatusBarAndArrowsDrawAtFixedScreenPlaces) {
    level->playerMaxHP = 8;
    level->playerHP = 2;
    frame();
    ASSERT_NE(sprHealthbar[4], nullptr);
    EXPECT_EQ(sprHealthbar[0]->getX(), 3);
    EXPECT_EQ(sprHealthbar[4]->getX(), 9 + 6 * 8);
    EXPECT_EQ(sprHealthbar[4]->getY(), 0);
    EXPECT_EQ(sprHealthbar[4]->getColor(), COLORSTRUCT::colorData(15));
    // The last full segment drawn is the second, red at a quarter of the maximum.
    EXPECT_EQ(sprHealthbar[2]->getX(), 9 + 6);
    EXPECT_EQ(sprHealthbar[2]->getColor(), COLORSTRUCT::colorData(2));
    EXPECT_EQ(sprWater[8]->getScaleX(), 1);

    tap(kPause);
    tap(kRight);
    tap(kAction);
    frame(pointer(340, 10));
    EXPECT_EQ(sprArrowRight->getX(), 336);
    EXPECT_EQ(sprArrowRight->getColor(), COLORSTRUCT::colorData(15)) << "hovered";
    EXPECT_EQ(sprArrowLeft->getColor(), COLORSTRUCT::colorData(12));
}
