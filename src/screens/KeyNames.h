#pragma once
// Display names of the keyboard's key codes, as the options screen shows them.
#include <SFML/Window/Keyboard.hpp>
#include <string>

// The name of a key code; "WAT!!!" for a code outside the keyboard's 101 keys.
std::string GetKeyName(sf::Keyboard::Key key);
