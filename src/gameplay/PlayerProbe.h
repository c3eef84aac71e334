#pragma once
// Runs the real player code on a private copy of a world, with no creature in it, to find out
// where a sequence of controls takes the player. The reach tables of the world model and the
// route bot's look-ahead both stand on it, so neither can disagree with the game.
#include <memory>

class Game;
class LevelData;
class cPlayer;
class scLevel;

class PlayerProbe {
public:
    // `game` only serves the player's input tests; the probe sets the input of each frame it
    // runs and gives back the input that was there before.
    explicit PlayerProbe(Game* game);
    ~PlayerProbe();

    // The probe's world; a copy, changed freely.
    LevelData& world();
    void setWorld(const LevelData& level);

    // A fresh player standing at world position (x, y) with these powerup bits (running off).
    void place(float x, float y, unsigned char powerups, bool sight = false);
    // A copy of a live player, with every field (speeds, jump push, tap counters, running).
    void copyFrom(const cPlayer& live, unsigned char powerups, bool sight);

    struct State {
        float x = 0, y = 0, yspeed = 0;
        bool standing = false;  // something solid right below
        bool swimming = false;
        bool dead = false;
        bool running = false;
    };
    // The probe's player as it stands, to go back to with restore().
    std::unique_ptr<cPlayer> snapshot() const;
    void restore(const cPlayer& saved);

    // Runs one frame of the player with these controls (CONTROL_ bits of app/Replay.h).
    State step(unsigned controls);
    State state();

private:
    Game* game_;
    std::unique_ptr<scLevel> level_;
    cPlayer* player_ = nullptr;
};
