#pragma once
// Looks ahead in a fight: runs the real code of the player and of the creatures around him on a
// private copy of the level, so that the route bot can see what a sequence of controls costs
// before it presses it (a lunge that would land, a bullet on its way, a slime walking in).
// The creatures are copied through their saved-game records, so every kind the game can save
// is simulated as the game runs it; what they draw at random afterwards (the next throw, the next
// pause) is drawn from a private random state, which keeps the real game's draws untouched.
#include <memory>
#include <string>
#include <vector>

class Game;
class SerializedBuffer;
class cPlayer;
class scLevel;

class FightProbe {
public:
    explicit FightProbe(Game* game);
    ~FightProbe();

    // Copies the world, the player and the creatures within `radius` pixels of the player.
    void capture(scLevel& live, float radius = 900);

    struct Outcome {
        int damage = 0;        // hit points the player lost
        bool dead = false;
        float x = 0, y = 0;    // where the player ends
        bool standing = false;
        int airborne = 0;      // frames the player spent off the ground
        int hits = 0;          // hit points the creatures lost
        bool foeGone = false;  // a creature of the captured ones was destroyed
        std::vector<std::string> gone;  // the types of the creatures destroyed
    };
    // Plays these controls, then `tail` frames with no key held, from the captured moment. The
    // creatures' random draws come from `seed`: other seeds show other throws and pauses.
    Outcome run(const std::vector<unsigned>& controls, int tail, unsigned seed = 7);

private:
    struct Record;
    void rebuild();

    Game* game_;
    std::unique_ptr<scLevel> level_;
    std::vector<std::unique_ptr<Record>> records_;
    std::unique_ptr<cPlayer> player_;  // the captured player, copied in for each run
    size_t playerIndex_ = 0;           // the player's place among the entities (update order)
    unsigned hp_ = 0;
};
