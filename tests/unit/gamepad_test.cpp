// Game controllers: a stand-in pad's state reaches the same input snapshot as the keyboard, and
// the menus follow it headless as they follow the keys.
#include "ScreenHarness.h"
#include "app/Gamepad.h"
#include "screens/scMenu.h"
#include "screens/scOptions.h"

TEST(Gamepad, PadStatesGiveTheFiveControls) {
    struct Case {
        const char* what;
        PadState pad;
        bool left, right, jump, action, pause;
    } cases[] = {
        {"stick left", {true, -80, 0, 0}, true, false, false, false, false},
        {"stick drift", {true, 30, -40, 0}, false, false, false, false, false},
        {"d-pad right", {true, 0, 100, 0}, false, true, false, false, false},
        {"A jumps", {true, 0, 0, 1u << 0}, false, false, true, false, false},
        {"X acts", {true, 0, 0, 1u << 2}, false, false, false, true, false},
        {"B acts", {true, 0, 0, 1u << 1}, false, false, false, true, false},
        {"Start pauses", {true, 0, 0, 1u << 7}, false, false, false, false, true},
        {"Y and back do nothing", {true, 0, 0, (1u << 3) | (1u << 6)}, false, false, false, false, false},
        {"unplugged", {false, -100, 0, 0xffu}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        InputSnapshot in;
        addPadControls(c.pad, in);
        EXPECT_EQ(in.left, c.left) << c.what;
        EXPECT_EQ(in.right, c.right) << c.what;
        EXPECT_EQ(in.jump, c.jump) << c.what;
        EXPECT_EQ(in.action, c.action) << c.what;
        EXPECT_EQ(in.pause, c.pause) << c.what;
    }
    // The pad adds to the keyboard: a held key is not released by an idle pad.
    InputSnapshot in;
    in.jump = true;
    addPadControls(PadState{true, 0, 0, 0}, in);
    EXPECT_TRUE(in.jump);
}

TEST(Gamepad, OnlyAStandInIsReadHeadlessAndEveryPadCounts) {
    InputSnapshot idle;
    addAllPadControls(idle, false);  // no stand-in, no window: no real pad is asked
    EXPECT_FALSE(idle.left || idle.right || idle.jump || idle.action || idle.pause);
    setPadReader([](unsigned int index) {
        PadState pad;
        pad.connected = index == 3;  // the fourth pad plugged in: others are absent
        pad.buttons = 1u << PAD_PAUSE_BUTTON;
        return pad;
    });
    InputSnapshot in;
    addAllPadControls(in, false);
    EXPECT_TRUE(in.pause);
    setPadReader(nullptr);
}

using GamepadMenuTest = ScreenTest;

// The main menu driven by a pad alone, frames as the main loop builds them: the stick moves the
// selection, a face button confirms.
TEST_F(GamepadMenuTest, TheMainMenuFollowsThePad) {
    PadState pad;
    pad.connected = true;
    setPadReader([&pad](unsigned int index) { return index == 0 ? pad : PadState(); });
    auto padFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            InputSnapshot in;
            addAllPadControls(in, false);
            input = in;
            frame();
        }
    };
    scMenu* menu = open<scMenu>();
    for (int i = 0; i < 2; ++i) {
        pad.stickX = 90;  // held over several frames: one step
        padFrames(5);
        pad.stickX = 0;
        padFrames(2);
    }
    EXPECT_EQ(menu->getSelected(), 2);
    pad.dpadX = -100;
    padFrames(4);
    pad.dpadX = 0;
    padFrames(2);
    EXPECT_EQ(menu->getSelected(), 1);
    pad.stickX = 90;
    padFrames(3);
    pad.stickX = 0;
    pad.buttons = 1u << PAD_ACTION_BUTTON;
    padFrames(4);
    EXPECT_NE(dynamic_cast<scOptions*>(current()), nullptr);
    setPadReader(nullptr);
}
