#pragma once
// The player's settings, held as process-wide statics. Key codes are sf::Keyboard::Key values.
// They are read from "game.settings" at every start of the game state (Engine::loadSettings).
struct GAMEOPTIONSSTRUCT {
    static int graphicsMode;  // 0 normal, 1 random colours, 2 and 3 other hero looks, >4 random palette
    static int soundEnabled;
    static int musicEnabled;
    static int keyLeft;
    static int keyRight;
    static int keyJump;
    static int keyAction;
    static int keyPause;
    static int fullscreen;  // non-zero: the game window opens in full screen (the last mode used)
};
