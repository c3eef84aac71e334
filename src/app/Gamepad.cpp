#include "app/Gamepad.h"

#include <SFML/Window/Joystick.hpp>

#include "app/InputSnapshot.h"

namespace {
// A stick or d-pad counts as pushed past half way, so a resting stick's drift does nothing.
const float PUSHED = 50;

PadReader standIn;

PadState readSfmlPad(unsigned int index) {
    PadState pad;
    // SFML refreshes the joysticks' states, plugging in and out included, while the window's
    // events are taken, so a pad plugged in during play counts from the next frame.
    pad.connected = sf::Joystick::isConnected(index);
    if (!pad.connected) return pad;
    if (sf::Joystick::hasAxis(index, sf::Joystick::X)) pad.stickX = sf::Joystick::getAxisPosition(index, sf::Joystick::X);
    if (sf::Joystick::hasAxis(index, sf::Joystick::PovX))
        pad.dpadX = sf::Joystick::getAxisPosition(index, sf::Joystick::PovX);
    const unsigned int count = sf::Joystick::getButtonCount(index);
    for (unsigned int b = 0; b < count && b < 32; ++b)
        if (sf::Joystick::isButtonPressed(index, b)) pad.buttons |= 1u << b;
    return pad;
}

bool held(const PadState& pad, unsigned int button) { return (pad.buttons >> button) & 1u; }
}  // namespace

void addPadControls(const PadState& pad, InputSnapshot& in) {
    if (!pad.connected) return;
    in.left = in.left || pad.stickX < -PUSHED || pad.dpadX < -PUSHED;
    in.right = in.right || pad.stickX > PUSHED || pad.dpadX > PUSHED;
    in.jump = in.jump || held(pad, PAD_JUMP_BUTTON);
    in.action = in.action || held(pad, PAD_ACTION_BUTTON) || held(pad, PAD_SECOND_ACTION_BUTTON);
    in.pause = in.pause || held(pad, PAD_PAUSE_BUTTON);
}

void setPadReader(PadReader reader) { standIn = std::move(reader); }

void addAllPadControls(InputSnapshot& in, bool withWindow) {
    if (!standIn && !withWindow) return;
    for (unsigned int i = 0; i < PAD_COUNT; ++i) addPadControls(standIn ? standIn(i) : readSfmlPad(i), in);
}
