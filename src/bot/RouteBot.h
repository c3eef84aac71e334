#pragma once
// The route bot: plays the game through its real code, frame by frame, from a short list of
// waypoints, and decides each frame's controls from what it sees (closed loop). Between two
// waypoints it looks ahead with the player probe: it tries a few dozen short moves (walks, jumps
// of several heights and drifts, swims) on a copy of the world and takes the one that ends
// nearest the waypoint by a distance field over the tiles the player may pass. It shoots
// creatures in its way, waits out powerup pauses and dismisses dialogs.
//
// Waypoint files are text, one step per line ('#' starts a comment):
//   seed N          the seed of the run (the replay is played with the same --seed)
//   play FILE       play this world file straight away (--play; FILE relative to the route file)
//   menu            press the action key now and then until a level runs (from the start of the
//                   program: title, main menu, story world, slot 1, new game)
//   go X Y          move until the player's middle is in tile (X, Y), standing or swimming (or
//                   until the level ends on the way, as when the king is reached)
//   take X Y        move until the item at tile (X, Y) is taken (also one in the air)
//   clear           shoot the room's creatures until none is left, keeping away from them
//   action          press the action key once (portal, switch, save location)
//   save            use the save location here and answer YES
//   shoot N         N shots the way the player faces
//   face left|right turn that way
//   run on|off      double tap to turn running on or off
//   sight on|off    hold the action key to turn the x-ray sight on or off
//   wait N          N frames with no key held
//   screen NAME     wait, pressing the action key now and then, until the screen NAME runs
//   include FILE    the steps of another waypoint file (relative to this one), here
//   extra STEP      a step only of routes that say `extras` (the 100 % route's detours)
//   extras          (in the route file) keep the `extra` steps
//   start X Y [powers P] [health H] [green N] [red N]
//                   a test start for working on a part of a route: as the level opens, the
//                   player is put in tile (X, Y) with the powerup byte P, H health and N items
//                   held. The game does not know of it, so such a run's replay does not play
//                   back; committed routes never use it.
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

class Game;
class LevelData;
class PlayerProbe;
class FightProbe;
class cEntity;
class cPlayer;
class scLevel;
class cPlayer;

class RouteBot {
public:
    RouteBot();
    ~RouteBot();

    // Reads a waypoint file's text; false with "line N: ..." in `error` on a bad line. Included
    // files are read from `dir` (the route file's folder).
    bool parse(const std::string& text, std::string& error, const std::string& dir = "");
    unsigned seed() const { return seed_; }
    const std::string& playFile() const { return playFile_; }
    // The route has a `start` step: its replay does not play back.
    bool testStart() const { return testStart_; }
    size_t stepCount() const { return steps_.size(); }

    // Each press of the bot starts up to one frame early or late, at random from this seed
    // (0: exactly on time).
    void setJitter(unsigned seed);

    // The controls of the next frame; false once the route is done or has failed.
    bool next(Game* game, unsigned& controls);

    bool done() const { return done_; }
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    // Waypoint steps finished so far, and a line per step for the log.
    size_t stepsDone() const { return step_; }
    const std::vector<std::string>& log() const { return log_; }

    struct Step {
        enum Kind { Menu, Go, Take, Clear, Action, Save, Shoot, Face, Run, Sight, Wait, Screen, Start } kind;
        int a = 0, b = 0;
        std::string text;
        int line = 0;
        int file = -1;  // the included file it was read from (-1: the route file)
        int powers = 0, health = 0, green = 0, red = 0;  // a test start's
    };

private:
    bool parseLines(const std::string& text, int file, const std::string& dir, int depth, std::string& error);
    void dropExtrasUnlessAsked();
    std::string where(const Step& s) const;  // "line N" or "FILE line N", for the log
    bool inLevel(scLevel* level, unsigned& controls);
    // Plans toward the step's tile; `finishes` false makes it a sub-goal that never ends the step.
    void startHere(scLevel* level, const Step& s);
    bool goTowards(scLevel* level, const Step& s, bool finishes = true);
    unsigned safeToggleSide(scLevel* level, const cPlayer& p, unsigned face);
    bool shootInTheWay(scLevel* level, int dir);
    void fight(scLevel* level);
    void dodge(scLevel* level, cPlayer* p, cEntity* target);
    std::vector<unsigned> plainFightMove(scLevel* level, cPlayer* p, cEntity* nearest, cEntity* target);
    void buildDistances(const LevelData& world, unsigned char powers, bool sight, int tx, int ty);
    int distanceAt(float x, float y) const;
    void queue(const std::vector<unsigned>& controls);
    // The controls with each press moved as the jitter moves it, drawing from `rng`.
    std::vector<unsigned> jittered(const std::vector<unsigned>& controls, std::mt19937& rng) const;
    void finishStep(const std::string& what);
    void fail(const std::string& why);

    std::vector<Step> steps_;
    size_t step_ = 0;
    unsigned seed_ = 1;
    std::string playFile_;
    bool testStart_ = false;
    bool extras_ = false;               // the route said `extras`
    std::vector<size_t> extraSteps_;    // the steps marked `extra`
    std::vector<std::string> files_;    // included files, as named
    std::deque<unsigned> queued_;
    unsigned last_ = 0;
    long stepFrames_ = 0;     // the frame the current step began
    int wantSight_ = -1;      // the sight as the last `sight` step asked (-1: no such step yet)
    int wantRun_ = -1;        // running as the last `run` step asked (-1: no such step yet)
    int stalls_ = 0;          // look-aheads in a row that found no way nearer
    int bestDistance_ = 0;
    bool done_ = false;
    bool seenLevel_ = false;  // a level screen has run
    std::string failure_;
    std::vector<std::string> log_;
    long frame_ = 0;
    bool jitter_ = false;
    std::mt19937 rng_;
    std::vector<int> dist_;
    int distTarget_[2] = {-1, -1};
    long distFrame_ = -1000;
    std::unique_ptr<PlayerProbe> probe_;
    std::unique_ptr<FightProbe> fightProbe_;
    size_t clearStep_ = 0;    // the fight's room and where it began
    int clearView_ = -1;
    float clearX_ = 0, clearY_ = 0;
    int clearTile_[2] = {0, 0};
    long lastInLine_ = 0;     // the last frame a foe stood in the line of the shots
    std::map<int, int> approached_;  // frames spent walking towards foes, by the row they stand on
};
