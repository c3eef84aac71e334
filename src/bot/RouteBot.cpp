// The route bot (see RouteBot.h).
#include "bot/RouteBot.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <queue>
#include <set>
#include <cmath>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/Replay.h"
#include "app/cScreen.h"
#include "bot/FightProbe.h"
#include "creatures/cBasicEnemy.h"
#include "creatures/cKnightBoss.h"
#include "gameplay/PlayerProbe.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/TileManager.h"
#include "world/TileTraits.h"
#include "world/WorldGeometry.h"

namespace {

constexpr unsigned L = CONTROL_LEFT, R = CONTROL_RIGHT, J = CONTROL_JUMP, A = CONTROL_ACTION;
constexpr long kGoFrames = 2400;      // a waypoint not reached in 80 seconds of play is a failure
constexpr long kScreenFrames = 3600;
constexpr long kFightFrames = 9000;   // five minutes of play for one room's fight
constexpr int kStallLimit = 8;        // look-aheads in a row without getting nearer
constexpr int kSettleFrames = 45;
constexpr int kShotRange = 24 * 7;
constexpr int kSearchNodes = 250;   // nodes a look-ahead may expand
constexpr int kLateSlack = 4;       // how much farther than the start a late-pressed jump may end
constexpr int kHorizon = 60;        // frames a fight looks ahead: the ghost's longest lunge
constexpr long kApproachAfter = 90; // frames with no foe in the line of shots before walking on
constexpr int kApproachFrames = 300; // frames of walking towards one foe before it is left alone

std::vector<unsigned> repeat(int n, unsigned c) { return std::vector<unsigned>(static_cast<size_t>(n), c); }

std::vector<unsigned> operator+(std::vector<unsigned> a, const std::vector<unsigned>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<unsigned> kPulse = repeat(3, A) + repeat(5, 0);

// A double tap of the facing direction, with quiet frames before and after it longer than the
// player's double-tap window, so that neither an earlier press nor the next move's first press
// makes a third tap that toggles running back.
std::vector<unsigned> runToggle(unsigned face) {
    return repeat(11, 0) + repeat(3, face) + repeat(3, 0) + repeat(3, face) + repeat(11, 0);
}

// The short moves tried from where the player is.
std::vector<std::vector<unsigned>> candidateMoves(bool swimming) {
    std::vector<std::vector<unsigned>> moves;
    for (unsigned d : {L, R})
        for (int k : {3, 8, 16}) moves.push_back(repeat(k, d));
    for (unsigned d : {0u, L, R})
        for (int hold : {3, 8})
            for (int delay : {0, 8})
                for (int pre : {0, 4}) {
                    if (d == 0 && (delay || pre)) continue;
                    std::vector<unsigned> m = repeat(pre, d);
                    for (int i = 0; i < 36; ++i) m.push_back((i < delay ? 0 : d) | (i < hold ? J : 0));
                    moves.push_back(m);
                }
    if (swimming)
        for (unsigned d : {0u, L, R}) {
            for (int k : {6, 12}) moves.push_back(repeat(k, J | d));
            moves.push_back(repeat(6, d));
        }
    moves.push_back(repeat(6, 0));
    return moves;
}

bool passable(const LevelData& w, int x, int y, unsigned char powers, bool sight) {
    if (x < 0 || y < 0 || x >= LevelData::WIDTH || y >= LevelData::HEIGHT) return false;
    if (sight && w.getExtraBit(x, y, 0)) return true;
    const unsigned char t = w.get(x, y);
    const TileTraits& traits = tileTraits(t);
    if (traits.seenSolid) return !sight;
    if (t == TILE_STRONGIUM) return (powers & POWERUP_SHOT) != 0;  // shot through on the way
    if (traits.solid || traits.kills) return false;
    if (traits.lava) return (powers & POWERUP_FIRE) != 0;
    return true;
}

int centreTile(float v) { return static_cast<int>(std::floor((v + 12) / 24)); }

// A copy of the move with the first press of `bit` a frame earlier (-1) or later (+1), as a
// jittered press may come; the move itself when it has no such press (or none before it).
std::vector<unsigned> shiftFirstPress(std::vector<unsigned> move, unsigned bit, int shift) {
    const auto first = std::find_if(move.begin(), move.end(), [bit](unsigned c) { return (c & bit) != 0; });
    if (first == move.end() || shift == 0) return move;
    const size_t i = static_cast<size_t>(first - move.begin());
    if (shift > 0) move[i] &= ~bit;
    else if (i > 0) move[i - 1] |= bit;
    return move;
}

}  // namespace

RouteBot::RouteBot() = default;
RouteBot::~RouteBot() = default;

bool RouteBot::parse(const std::string& text, std::string& error, const std::string& dir) {
    if (!parseLines(text, -1, dir, 0, error)) return false;
    dropExtrasUnlessAsked();
    if (steps_.empty()) {
        error = "the route has no step";
        return false;
    }
    return true;
}

std::string RouteBot::where(const Step& s) const {
    const std::string line = "line " + std::to_string(s.line);
    return s.file < 0 ? line : files_[static_cast<size_t>(s.file)] + " " + line;
}

bool RouteBot::parseLines(const std::string& text, int file, const std::string& dir, int depth, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto bad = [&](const std::string& what) {
        if (error.empty())
            error = (file < 0 ? "" : files_[static_cast<size_t>(file)] + " ") + "line " + std::to_string(n) + ": " + what;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
        if (line.find('#') != std::string::npos) line.erase(line.find('#'));
        std::istringstream words(line);
        std::string w;
        if (!(words >> w)) continue;
        if (w == "extras") {
            if (file >= 0) return bad("'extras' belongs in the route file itself");
            extras_ = true;
            continue;
        }
        if (w == "include") {
            std::string name, rest;
            if (!(words >> name) || (words >> rest)) return bad("'include FILE' expected");
            if (depth >= 8) return bad("includes nested too deep");
            const std::string path = dir.empty() || name[0] == '/' ? name : dir + "/" + name;
            std::ifstream f(path);
            if (!f) return bad("cannot read " + path);
            std::stringstream body;
            body << f.rdbuf();
            files_.push_back(name);
            const size_t slash = path.rfind('/');
            if (!parseLines(body.str(), static_cast<int>(files_.size() - 1),
                            slash == std::string::npos ? "" : path.substr(0, slash), depth + 1, error))
                return bad("in " + name);
            continue;
        }
        // An `extra` step belongs to the routes that say `extras` (the 100 % route) only.
        bool extra = false;
        if (w == "extra") {
            extra = true;
            if (!(words >> w)) return bad("'extra STEP' expected");
        }
        Step s{Step::Wait, 0, 0, "", n, file};
        std::string rest;
        if (w == "seed") {
            long v;
            if (!(words >> v) || v < 0) return bad("'seed N' expected");
            seed_ = static_cast<unsigned>(v);
            continue;
        }
        if (w == "play") {
            if (!(words >> playFile_)) return bad("'play FILE' expected");
            continue;
        }
        if (w == "menu") s.kind = Step::Menu;
        else if (w == "go" || w == "take") {
            s.kind = w == "go" ? Step::Go : Step::Take;
            if (!(words >> s.a >> s.b) || s.a < 0 || s.b < 0 || s.a >= LevelData::WIDTH || s.b >= LevelData::HEIGHT)
                return bad("'" + w + " X Y' needs a tile inside the world");
        } else if (w == "action") s.kind = Step::Action;
        else if (w == "clear") s.kind = Step::Clear;
        else if (w == "save") s.kind = Step::Save;
        else if (w == "shoot") {
            s.kind = Step::Shoot;
            if (!(words >> s.a) || s.a < 1 || s.a > 100) return bad("'shoot N' needs 1 to 100");
        } else if (w == "face" || w == "run" || w == "sight") {
            s.kind = w == "face" ? Step::Face : w == "run" ? Step::Run : Step::Sight;
            if (!(words >> rest)) return bad("'" + w + "' needs a word");
            if (w == "face" && rest != "left" && rest != "right") return bad("'face left' or 'face right'");
            if (w != "face" && rest != "on" && rest != "off") return bad("'" + w + " on' or '" + w + " off'");
            s.a = rest == "right" || rest == "on";
        } else if (w == "wait") {
            s.kind = Step::Wait;
            if (!(words >> s.a) || s.a < 1 || s.a > 100000) return bad("'wait N' needs 1 to 100000");
        } else if (w == "start") {
            s.kind = Step::Start;
            if (!(words >> s.a >> s.b) || s.a < 0 || s.b < 0 || s.a >= LevelData::WIDTH || s.b >= LevelData::HEIGHT)
                return bad("'start X Y' needs a tile inside the world");
            std::string key;
            while (words >> key) {
                int v;
                if (!(words >> v) || v < 0 || v > 255) return bad("'" + key + " N' needs 0 to 255");
                if (key == "powers") s.powers = v;
                else if (key == "health" && v >= 1) s.health = v;
                else if (key == "green") s.green = v;
                else if (key == "red") s.red = v;
                else return bad("start takes powers, health (1 or more), green and red");
            }
            testStart_ = true;
        } else if (w == "screen") {
            s.kind = Step::Screen;
            if (!(words >> s.text)) return bad("'screen NAME' expected");
        } else {
            return bad("unknown step '" + w + "'");
        }
        if (words >> rest) return bad("unexpected '" + rest + "'");
        if (extra) extraSteps_.push_back(steps_.size());
        steps_.push_back(s);
    }
    return true;
}

void RouteBot::dropExtrasUnlessAsked() {
    if (extras_ || extraSteps_.empty()) return;
    std::vector<Step> kept;
    size_t k = 0;
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (k < extraSteps_.size() && extraSteps_[k] == i) ++k;
        else kept.push_back(steps_[i]);
    }
    steps_.swap(kept);
    extraSteps_.clear();
}

void RouteBot::setJitter(unsigned seed) {
    jitter_ = seed != 0;
    rng_.seed(seed);
}

std::vector<unsigned> RouteBot::jittered(const std::vector<unsigned>& controls, std::mt19937& rng) const {
    std::vector<unsigned> c = controls;
    if (!jitter_) return c;
    // Each press (a control going down) moves up to one frame earlier or later.
    for (unsigned bit : {L, R, J, A}) {
        std::vector<unsigned> moved = c;
        for (size_t i = 0; i < c.size(); ++i) {
            bool down = (c[i] & bit) && (i == 0 ? !(last_ & bit) : !(c[i - 1] & bit));
            if (!down) continue;
            int shift = static_cast<int>(rng() % 3) - 1;
            if (shift < 0 && i > 0) moved[i - 1] |= bit;
            if (shift > 0 && i + 1 < c.size() && (c[i + 1] & bit)) moved[i] &= ~bit;
        }
        c = moved;
    }
    return c;
}

void RouteBot::queue(const std::vector<unsigned>& controls) {
    const std::vector<unsigned> c = jittered(controls, rng_);
    queued_.insert(queued_.end(), c.begin(), c.end());
}

void RouteBot::finishStep(const std::string& what) {
    log_.push_back("frame " + std::to_string(frame_) + ": " + where(steps_[step_]) + " " + what);
    ++step_;
    stepFrames_ = frame_;
    stalls_ = 0;
    bestDistance_ = INT_MAX;
    distTarget_[0] = -1;
}

void RouteBot::fail(const std::string& why) {
    failure_ = "frame " + std::to_string(frame_) + ": " + where(steps_[step_]) + ": " + why;
    log_.push_back(failure_);
}

bool RouteBot::next(Game* game, unsigned& controls) {
    controls = 0;
    if (done_ || failed()) return false;
    ++frame_;
    if (queued_.empty()) {
        // A finished step hands on to the next one in the same frame.
        for (int guard = 0; guard < 1000 && queued_.empty() && !failed(); ++guard) {
            if (step_ >= steps_.size()) {
                done_ = true;
                log_.push_back("frame " + std::to_string(frame_) + ": route done");
                return false;
            }
            const size_t before = step_;
            const Step& s = steps_[step_];
            cScreen* screen = game ? game->getCurrentScreen() : nullptr;
            const std::string name = screen ? screen->getName() : "";
            scLevel* level = name == "level" ? dynamic_cast<scLevel*>(screen) : nullptr;
            const long limit = s.kind == Step::Clear ? kFightFrames
                               : s.kind == Step::Go || s.kind == Step::Take ? kGoFrames : kScreenFrames;
            if (frame_ - stepFrames_ > limit) {
                fail("step not done in " + std::to_string(limit) + " frames");
                return false;
            }
            if (s.kind == Step::Screen && name == s.text) {
                finishStep("screen " + name);
                continue;
            }
            if (s.kind == Step::Wait) {
                queue(repeat(s.a, 0));
                finishStep("waited");
                break;
            }
            if (s.kind == Step::Menu && level) {
                finishStep("in the level");
                continue;
            }
            if (!level && (s.kind == Step::Go || s.kind == Step::Take) && seenLevel_) {
                // The level ended on the way (the king's welcome): the step is over.
                finishStep("the level ended");
                continue;
            }
            if (level) seenLevel_ = true;
            if (!level) {
                if (!(last_ & A)) queue(kPulse);
                else queue(repeat(1, 0));
                break;
            }
            bool handled = inLevel(level, controls);
            if (!handled && step_ == before && queued_.empty()) queue(repeat(1, 0));
            if (step_ == before || !queued_.empty()) break;
        }
    }
    if (failed()) return false;
    if (queued_.empty()) queued_.push_back(0);
    controls = queued_.front();
    queued_.pop_front();
    last_ = controls;
    return true;
}

bool RouteBot::inLevel(scLevel* level, unsigned& controls) {
    const Step& s = steps_[step_];

    if (level->saveDialogOpen) {
        if (s.kind == Step::Save) {
            queue(repeat(3, A) + repeat(4, 0));  // the cursor starts on YES
            finishStep("saved");
        } else {
            queue(repeat(2, R) + repeat(2, 0) + repeat(3, A) + repeat(4, 0));
        }
        return true;
    }
    if (level->hasGeneralDialog()) {
        queue((last_ & A) ? repeat(2, 0) + repeat(2, A) : repeat(2, A) + repeat(2, 0));
        return true;
    }
    cPlayer* p = dynamic_cast<cPlayer*>(level->getPlayerPtr());
    if (level->doingPowerupAnimation() || !p || p->getDestroyed() || level->paused) {
        queue(repeat(1, 0));
        return true;
    }
    const unsigned face = p->getFaceDir() == 0 ? L : R;
    // A death ends the x-ray sight: on the ground, turn it back on (or off) as the last `sight`
    // step asked before walking or fighting on, since the ghost is hit only in sight.
    const bool moving = s.kind == Step::Go || s.kind == Step::Take || s.kind == Step::Clear;
    if (moving && wantSight_ >= 0 && level->getSightMode() != (wantSight_ != 0) && !(last_ & A) &&
        level->hasPowerup(POWERUP_XRAY) &&
        !p->placeFree(p->getX(), p->getY() + 1)) {
        queue(repeat(2, 0) + repeat(27, A) + repeat(3, 0));
        return true;
    }
    switch (s.kind) {
    case Step::Go:
    case Step::Take:
        // Presses of the moves may double-tap running on or off: on the ground, put it back the
        // way the route last asked before moving on.
        if (wantRun_ >= 0 && p->isRunning() != (wantRun_ != 0) && !p->placeFree(p->getX(), p->getY() + 1)) {
            queue(runToggle(safeToggleSide(level, *p, face)));
            return true;
        }
        return goTowards(level, s);
    case Step::Clear:
        fight(level);
        return true;
    case Step::Action:
        if (last_ & A) {
            queue(repeat(1, 0));
            return true;
        }
        queue(repeat(3, A) + repeat(3, 0));
        finishStep("action");
        return true;
    case Step::Save:
        if (frame_ - stepFrames_ > 60) {
            fail("no save question after the action key: no save location here");
            return true;
        }
        queue((last_ & A) ? repeat(2, 0) : repeat(3, A) + repeat(6, 0));
        return true;
    case Step::Shoot: {
        std::vector<unsigned> shots;
        for (int i = 0; i < s.a; ++i) shots = shots + repeat(2, A) + repeat(4, 0);
        queue(shots);
        finishStep("shot " + std::to_string(s.a));
        return true;
    }
    case Step::Face:
        queue(repeat(1, s.a ? R : L) + repeat(1, 0));
        finishStep("faced");
        return true;
    case Step::Run:
        wantRun_ = s.a;
        if (p->isRunning() == (s.a != 0)) {
            finishStep(s.a ? "running" : "walking");
            return true;
        }
        queue(runToggle(safeToggleSide(level, *p, face)));
        return true;
    case Step::Sight:
        wantSight_ = s.a;
        if (level->getSightMode() == (s.a != 0)) {
            finishStep(s.a ? "sight on" : "sight off");
            return true;
        }
        // A swimmer holds the jump key meanwhile, so as not to sink onto whatever lies below.
        if (!probe_) probe_ = std::make_unique<PlayerProbe>(level->getGame());
        probe_->setWorld(level->levelData);
        probe_->copyFrom(*p, level->getPowerupByte(), level->getSightMode());
        {
            const unsigned swim = probe_->state().swimming ? J : 0;
            queue(repeat(2, swim) + repeat(27, A | swim) + repeat(3, swim));
        }
        return true;
    case Step::Wait:
        queue(repeat(s.a, 0));
        finishStep("waited");
        return true;
    case Step::Start:
        startHere(level, s);
        return true;
    case Step::Screen:
    case Step::Menu:
        queue(repeat(1, 0));
        return true;
    }
    (void)controls;
    return false;
}

unsigned RouteBot::safeToggleSide(scLevel* level, const cPlayer& p, unsigned face) {
    // The double tap steps the player about a tile the way it taps: tap away from a pit when
    // tapping toward it would end in it (with jittered presses, each tap a frame longer).
    if (!probe_) probe_ = std::make_unique<PlayerProbe>(level->getGame());
    probe_->setWorld(level->levelData);
    probe_->copyFrom(p, level->getPowerupByte(), level->getSightMode());
    const std::unique_ptr<cPlayer> here = probe_->snapshot();
    for (unsigned side : {face, face == L ? R : L}) {
        const std::vector<unsigned> taps = jitter_ ? repeat(11, 0) + repeat(4, side) + repeat(2, 0) + repeat(4, side) + repeat(11, 0)
                                                   : runToggle(side);
        probe_->restore(*here);
        PlayerProbe::State st{};
        bool dead = false;
        for (unsigned c : taps) {
            st = probe_->step(c);
            if (st.dead) { dead = true; break; }
        }
        if (!dead && (st.standing || st.swimming)) return side;
    }
    return face;
}

void RouteBot::startHere(scLevel* level, const Step& s) {
    cEntity* p = level->getPlayerPtr();
    p->setPosition(static_cast<float>(s.a * 24), static_cast<float>(s.b * 24));
    level->powerups = level->powerupsBackup = static_cast<unsigned char>(s.powers);
    if (s.health) {
        level->playerHP = level->playerMaxHP = static_cast<unsigned>(s.health);
        level->playerHPBackup = level->playerMaxHPBackup = static_cast<unsigned>(s.health);
    }
    level->hiddenCubes = level->hiddenCubesBackup = static_cast<unsigned>(s.green);
    level->hiddenCubesRed = level->hiddenCubesRedBackup = static_cast<unsigned>(s.red);
    queue(repeat(kSettleFrames, 0));
    finishStep("test start at (" + std::to_string(s.a) + ", " + std::to_string(s.b) + ")");
}

// Distances to the target over the tiles the player may pass, dearer through open air than
// along a floor or through water, so that the field leads along the ground where it can.
void RouteBot::buildDistances(const LevelData& w, unsigned char powers, bool sight, int tx, int ty) {
    dist_.assign(static_cast<size_t>(LevelData::WIDTH) * LevelData::HEIGHT, INT_MAX);
    using Entry = std::pair<int, int>;  // distance, cell
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> todo;
    const int start = ty * LevelData::WIDTH + tx;
    dist_[start] = 0;
    todo.push({0, start});
    while (!todo.empty()) {
        const auto [d, at] = todo.top();
        todo.pop();
        if (d != dist_[at]) continue;
        const int x = at % LevelData::WIDTH, y = at / LevelData::WIDTH;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (!passable(w, n[0], n[1], powers, sight)) continue;
            const bool supported = !passable(w, n[0], n[1] + 1, powers, sight) || tileTraits(w.get(n[0], n[1])).water;
            const int k = n[1] * LevelData::WIDTH + n[0];
            const int nd = d + (supported ? 2 : 5);
            if (nd >= dist_[k]) continue;
            dist_[k] = nd;
            todo.push({nd, k});
        }
    }
    distTarget_[0] = tx;
    distTarget_[1] = ty;
    distFrame_ = frame_;
}

int RouteBot::distanceAt(float x, float y) const {
    const int cx = centreTile(x), cy = centreTile(y);
    if (cx < 0 || cy < 0 || cx >= LevelData::WIDTH || cy >= LevelData::HEIGHT) return INT_MAX;
    return dist_[static_cast<size_t>(cy) * LevelData::WIDTH + cx];
}

bool RouteBot::shootInTheWay(scLevel* level, int dir) {
    cPlayer* p = dynamic_cast<cPlayer*>(level->getPlayerPtr());
    if (!p || dir == 0 || (last_ & A)) return false;
    const unsigned key = dir < 0 ? L : R;
    bool target = false;
    const LevelData& w = level->levelData;
    const int row = centreTile(p->getY()), col = centreTile(p->getX());
    // A wall between stops the shot: a creature behind one (a swimmer's bank, a plate over a
    // pit) is not worth standing still for.
    const bool sight = level->getSightMode();
    auto stopsShots = [&](int c) {
        const TileTraits& t = tileTraits(w.get(c, row));
        if (sight && w.getExtraBit(c, row, 0)) return false;
        return t.solid || (sight && t.seenSolid);
    };
    for (cEntity* e : *level->getEntities()) {
        if (e == p || !dynamic_cast<cBasicEnemy*>(e) || e->getType() == "oedking") continue;
        const Hitbox h = e->getHitbox();
        const float dx = e->getX() - p->getX();
        if (dx * dir < 0 || std::fabs(dx) > kShotRange) continue;
        const float top = h.y, bottom = h.y + h.height;
        if (!(bottom > p->getY() + 4 && top < p->getY() + 20)) continue;
        bool open = true;
        for (int c = col + dir; open && c != centreTile(e->getX()) && std::abs(c - col) <= kShotRange / 24; c += dir)
            open = !stopsShots(c);
        if (open) target = true;
    }
    if (level->hasPowerup(POWERUP_SHOT))
        for (int k = 1; k <= 2; ++k)
            if (w.get(col + dir * k, row) == TILE_STRONGIUM) target = true;
    if (!target) return false;
    // The action key on a portal, switch or save location would use it instead of shooting:
    // step off it first.
    if (p->collideActionTile(p->getX(), p->getY())) {
        queue(repeat(2, key));
        return true;
    }
    queue(repeat(1, key) + repeat(2, A | (p->getFaceDir() == (dir < 0 ? 0 : 2) ? 0 : key)) + repeat(3, 0));
    return true;
}

// The creatures a route fights: every enemy but the king (who waits for the red items) and the
// shoot blocks (walls that count hits).
bool isFoe(cEntity* e) {
    return dynamic_cast<cBasicEnemy*>(e) && e->getType() != "oedking" && e->getType() != "shootblock" &&
           !e->getDestroyed();
}

// The row of tiles a creature stands on (its lowest).
int footRow(cEntity* e) {
    const Hitbox h = e->getHitbox();
    return centreTile(h.y + h.height - 24);
}

// The knight paces its room and, when its timer comes down to the firing moment, fires a beam
// the way it walks that kills at once. This tells whether the beam will cover the player and
// which key takes him out of it in time (behind the knight, even through its body).
// 0: no beam is near; 1: the beam is coming or burning and the player is out of it (keep
// still); 2: get out with `key`.
int knightBeamEscape(scLevel* level, cKnightBoss* k, cPlayer* p, unsigned& key) {
    constexpr int kFireAt = 45, kWarn = 40;
    const int toFire = k->getShootTimer() - kFireAt;
    if (toFire > kWarn) return 0;
    if (toFire < 0) return 1;  // burning: whoever is still standing is out of it
    const LevelData& w = *level->getLevelData();
    const Hitbox box = k->getHitbox();
    const int row = static_cast<int>(k->getY()) / 24 + 1;
    const int view = w.getViewID(viewCellAt(k->getX(), k->getY()).x, viewCellAt(k->getX(), k->getY()).y);
    auto open = [&](int col) {
        return !tileTraits(w.get(col, row)).solid &&
               w.getViewID(viewCellOfTile(col, row).x, viewCellOfTile(col, row).y) == view;
    };
    int left = static_cast<int>(k->getX()) / 24, right = left;
    while (left > 0 && open(left - 1)) --left;
    while (right < LevelData::WIDTH - 1 && open(right + 1)) ++right;
    float x = k->getX(), v = k->getHspeed();
    for (int i = 0; i < toFire; ++i) {
        if ((v > 0 && x + v + box.width > 24.0f * (right + 1)) || (v < 0 && x + v < 24.0f * left)) v = -v;
        else x += v;
    }
    const float px = p->getX();
    if (v > 0 && px + 24 > x + 81) { key = CONTROL_LEFT; return 2; }
    if (v < 0 && px < x + 15) { key = CONTROL_RIGHT; return 2; }
    return 1;
}

namespace {

// Two frames of the action key in every five, laid over a move: shots go on while the player
// jumps or steps aside.
std::vector<unsigned> withShots(std::vector<unsigned> move, size_t from = 0) {
    for (size_t i = from; i < move.size(); ++i)
        if ((i - from) % 5 < 2) move[i] |= A;
    return move;
}

// The moves tried when the plain fight would be hurt: jumps after a pause of several lengths,
// of three heights, straight up or drifting; steps either way; a pause. Each shoots as it goes.
std::vector<std::vector<unsigned>> dodgeMoves(unsigned toward, unsigned away) {
    std::vector<std::vector<unsigned>> moves;
    for (int delay : {0, 1, 2, 3, 4, 6, 8, 10, 13, 16, 20})
        for (int hold : {2, 4, 8})
            for (unsigned drift : {0u, toward, away}) {
                std::vector<unsigned> m = repeat(delay, 0);
                for (int i = 0; i < 24; ++i) m.push_back((i < hold ? J : 0) | drift);
                moves.push_back(withShots(m));
            }
    for (unsigned d : {toward, away})
        for (int k : {4, 8, 14, 20}) moves.push_back(withShots(repeat(k, d)));
    moves.push_back(withShots(repeat(8, 0)));
    return moves;
}

}  // namespace

// A room's fight: the knight's beam is dodged by its timer (above); every other move is first
// played in the fight probe, and one that would be hurt is traded for the dodge that costs least.
void RouteBot::fight(scLevel* level) {
    cPlayer* p = dynamic_cast<cPlayer*>(level->getPlayerPtr());
    // The fight stays in the room where it began: a push out of it is walked back.
    if (clearView_ < 0 || clearStep_ != step_) {
        clearStep_ = step_;
        clearView_ = static_cast<int>(level->currentViewID);
        clearX_ = p->getX();
        clearY_ = p->getY();
        clearTile_[0] = centreTile(p->getX());
        clearTile_[1] = centreTile(p->getY());
        lastInLine_ = frame_;
        approached_.clear();
    }
    if (static_cast<int>(level->currentViewID) != clearView_) {
        Step back{Step::Go, clearTile_[0], clearTile_[1], "", steps_[step_].line, steps_[step_].file};
        goTowards(level, back, false);
        return;
    }
    // The target: the nearest foe in the line of the shots, else the nearest foe.
    cEntity* nearest = nullptr;
    cEntity* target = nullptr;
    float best = 1e9f, bestInLine = 1e9f;
    for (cEntity* e : *level->getEntities()) {
        if (e == p || !isFoe(e) || approached_[footRow(e)] > kApproachFrames) continue;
        const Hitbox h = e->getHitbox();
        const float d = std::fabs(e->getX() - p->getX()) + std::fabs(e->getY() - p->getY());
        if (d < best) best = d, nearest = e;
        const bool inLine = h.width > 0 && h.y + h.height > p->getY() + 4 && h.y < p->getY() + 20;
        if (inLine && d < bestInLine) bestInLine = d, target = e;
    }
    if (!nearest) {
        int left = 0;
        for (cEntity* e : *level->getEntities()) left += e != p && isFoe(e);
        finishStep(left ? "room cleared but for " + std::to_string(left) + " out of reach" : "room cleared");
        return;
    }
    const bool inLine = target != nullptr;
    if (!target) target = nearest;
    unsigned escape = 0;
    for (cEntity* e : *level->getEntities())
        if (auto* k = dynamic_cast<cKnightBoss*>(e)) {
            const int beam = knightBeamEscape(level, k, p, escape);
            if (beam == 2) {
                queue(repeat(3, escape));
                return;
            }
            if (beam == 1) {
                queue((last_ & A) ? repeat(2, 0) : repeat(2, A) + repeat(2, 0));
                return;
            }
        }
    if (inLine) lastInLine_ = frame_;
    std::vector<unsigned> plain;
    if (!inLine && frame_ - lastInLine_ > kApproachAfter) {
        // No foe has come into the line of the shots for a while (slimes on the floor below a
        // ledge): walk towards the nearest, and fight on from where the walk leads.
        const Hitbox n = nearest->getHitbox();
        Step to{Step::Go, centreTile(n.x + n.width / 2.0f - 12), centreTile(n.y + n.height - 24), "",
                steps_[step_].line, steps_[step_].file};
        const size_t before = queued_.size();
        goTowards(level, to, false);
        if (failed()) {
            // No way there: that row's foes are left alone, and the fight goes on.
            failure_.clear();
            log_.pop_back();
            stalls_ = 0;
            approached_[footRow(nearest)] = kApproachFrames + 1;
            queued_.resize(before);
            queue(repeat(1, 0));
            return;
        }
        plain.assign(queued_.begin() + static_cast<long>(before), queued_.end());
        queued_.resize(before);
        // Foes that no walk brings into the line of the shots (slimes on platforms that no floor
        // of the room lines up with) are left alone after a while, by the row they stand on.
        approached_[footRow(nearest)] += static_cast<int>(std::max<size_t>(plain.size(), 1));
        clearX_ = p->getX();
        clearY_ = p->getY();
    } else {
        plain = jittered(plainFightMove(level, p, nearest, target), rng_);
    }
    if (!fightProbe_) fightProbe_ = std::make_unique<FightProbe>(level->getGame());
    fightProbe_->capture(*level);
    const FightProbe::Outcome calm = fightProbe_->run(plain, kHorizon - static_cast<int>(plain.size()));
    // QV_FIGHT_LOG=1 writes each look of a fight to standard error, to see how one goes.
    static const bool debug = std::getenv("QV_FIGHT_LOG") != nullptr;
    if (debug)
        std::fprintf(stderr, "fight frame %ld: hp %u at (%.0f, %.0f), target %s at (%.0f, %.0f)%s, plain move hurt %d\n",
                     frame_, level->getPlayerHP(), p->getX(), p->getY(), target->getType().c_str(), target->getX(),
                     target->getY(), inLine ? " in line" : "", calm.damage);
    if (calm.damage == 0) {
        queued_.insert(queued_.end(), plain.begin(), plain.end());
        return;
    }
    dodge(level, p, target);
}

// Weighs the dodge moves in the fight probe and presses the one that costs least: hurt
// heavily, then the way from the fight's place, the time in the air and the length.
void RouteBot::dodge(scLevel* level, cPlayer* p, cEntity* target) {
    static const bool debug = std::getenv("QV_FIGHT_LOG") != nullptr;
    // The plain move would be hurt within the horizon: take the dodge that costs least.
    const Hitbox h = target->getHitbox();
    const unsigned toward = h.x + h.width / 2.0f < p->getX() + 12 ? L : R, away = toward == L ? R : L;
    std::vector<std::vector<unsigned>> moves = dodgeMoves(toward, away);
    auto cost = [&](const std::vector<unsigned>& move, unsigned seed) {
        const int tail = std::max(8, kHorizon - static_cast<int>(move.size()));
        const FightProbe::Outcome o = fightProbe_->run(move, tail, seed);
        const sf::Vector2i cell = viewCellAt(o.x + 12, o.y + 12);
        const bool inRoom = level->getLevelData()->getViewID(cell.x, cell.y) == clearView_;
        long c = static_cast<long>(o.damage) * 1000 + (o.dead ? 1000000 : 0) + (inRoom ? 0 : 100000);
        c += static_cast<long>((std::fabs(o.x - clearX_) + std::fabs(o.y - clearY_)) / 8);
        // Time in the air is time the next attack may be aimed where the player cannot get away.
        return c + o.airborne + static_cast<long>(move.size()) / 8;
    };
    // Each move is weighed as it will be pressed: with the jitter its presses will get.
    std::vector<std::vector<unsigned>> pressed;
    std::vector<std::mt19937> after;
    std::vector<std::pair<long, size_t>> ranked;
    for (size_t i = 0; i < moves.size(); ++i) {
        std::mt19937 rng = rng_;
        pressed.push_back(jittered(moves[i], rng));
        after.push_back(rng);
        ranked.push_back({cost(pressed.back(), 7), i});
    }
    std::sort(ranked.begin(), ranked.end());
    // The best few are weighed again against the creatures' other random draws (the next
    // lunge or throw may come sooner or later): each by its cost over four draws.
    long bestCost = LONG_MAX;
    size_t chosen = ranked.front().second;
    for (size_t r = 0; r < ranked.size() && r < 8; ++r) {
        const std::vector<unsigned>& m = pressed[ranked[r].second];
        long sum = ranked[r].first;
        for (unsigned seed : {11u, 23u, 41u}) sum += cost(m, seed);
        if (sum < bestCost) bestCost = sum, chosen = ranked[r].second;
    }
    if (debug) std::fprintf(stderr, "  dodge %zu of %zu, cost %ld\n", chosen, moves.size(), bestCost);
    std::vector<unsigned> move = pressed[chosen];
    rng_ = after[chosen];
    // A dodge that waits first is only begun, and any is looked at again after a few frames:
    // the next look decides again, nearer the threat.
    size_t pause = 0;
    while (pause < moves[chosen].size() && !(moves[chosen][pause] & (J | L | R))) ++pause;
    move.resize(std::min(move.size(), pause >= 4 ? size_t{4} : pause + 8));
    queued_.insert(queued_.end(), move.begin(), move.end());
}

// The fight without a look-ahead: face the target and shoot, back off from a foe that comes
// close, and walk back to the place the fight began after a knock-back.
std::vector<unsigned> RouteBot::plainFightMove(scLevel* level, cPlayer* p, cEntity* nearest, cEntity* target) {
    const Hitbox n = nearest->getHitbox();
    const float nearCentre = n.x + n.width / 2.0f, nearDx = nearCentre - (p->getX() + 12);
    const unsigned awayFromNear = nearDx < 0 ? R : L;
    const float gap = std::fabs(nearDx) - n.width / 2.0f - 12;
    const bool near = n.y + n.height > p->getY() - 48 && n.y < p->getY() + 72;
    // Backing off never leaves the room: that would start the fight anew.
    const float backTo = p->getX() + 12 + (awayFromNear == L ? -48.0f : 48.0f);
    const bool roomBehind = level->getLevelData()->getViewID(viewCellAt(backTo, p->getY()).x,
                                                            viewCellAt(backTo, p->getY()).y) == clearView_;
    if (gap < 36 && near && roomBehind) {
        // Too close: back off, jumping when something is in the way.
        return repeat(8, awayFromNear | ((frame_ / 8) % 2 ? J : 0)) + repeat(1, 0);
    }
    const Hitbox h = target->getHitbox();
    const unsigned toward = h.x + h.width / 2.0f < p->getX() + 12 ? L : R;
    const bool facing = p->getFaceDir() == (toward == L ? 0 : 2);
    if (!facing) return repeat(1, toward) + repeat(1, 0);
    if (last_ & A) return repeat(2, 0);
    // A knock-back moves the player off the place the fight began: walk back to it between shots.
    if (!near && std::fabs(p->getX() - clearX_) > 36) return repeat(4, clearX_ < p->getX() ? L : R);
    // Shots go on while the foe is out of line too: flyers and the eye boss pass through the row.
    return repeat(2, A) + repeat(3, 0);
}

bool RouteBot::goTowards(scLevel* level, const Step& s, bool finishes) {
    cPlayer* p = dynamic_cast<cPlayer*>(level->getPlayerPtr());
    if (!probe_) probe_ = std::make_unique<PlayerProbe>(level->getGame());
    const unsigned char powers = level->getPowerupByte();
    const bool sight = level->getSightMode();
    probe_->setWorld(level->levelData);
    probe_->copyFrom(*p, powers, sight);
    const PlayerProbe::State now = probe_->state();
    const bool take = s.kind == Step::Take;
    const unsigned char item = level->levelData.get(s.a, s.b), itemColour = level->levelData.getColor(s.a, s.b);
    if (take && tileTraits(item).item == TileItem::None) {
        finishStep("took (" + std::to_string(s.a) + ", " + std::to_string(s.b) + ")");
        return true;
    }
    if (!take && centreTile(now.x) == s.a && centreTile(now.y) == s.b && (now.standing || now.swimming)) {
        if (finishes) finishStep("reached (" + std::to_string(s.a) + ", " + std::to_string(s.b) + ")");
        else queue(repeat(1, 0));
        return true;
    }
    // The world changes as doors open and items go; the field follows every second.
    if (distTarget_[0] != s.a || distTarget_[1] != s.b || frame_ - distFrame_ > 30)
        buildDistances(level->levelData, powers, sight, s.a, s.b);
    const int here = distanceAt(now.x, now.y);
    const int dir = s.a * 24 > now.x + 3 ? 1 : (s.a * 24 < now.x - 3 ? -1 : 0);
    if (shootInTheWay(level, dir)) return true;
    if (!now.standing && !now.swimming) {
        queue(repeat(1, 0));  // falling: wait for the ground
        return true;
    }
    // Best-first search over where short moves lead: the first layer alone when one of its
    // moves gets nearer, deeper (a detour, a climb) when none does.
    struct Node {
        std::unique_ptr<cPlayer> player;
        std::vector<unsigned> controls;
        int dist;
        bool swimming;
    };
    std::vector<Node> nodes;
    nodes.push_back({probe_->snapshot(), {}, here, now.swimming});
    size_t bestNode = 0;
    // First with care (no jump that a press a frame late turns into a fall), then, when that finds
    // no way nearer, with every move: some climbs leave no room for a late press.
    for (int pass = 0; pass < 2; ++pass) {
        const bool careful = pass == 0;
        nodes.resize(1);
        bestNode = 0;
        using Entry = std::pair<int, size_t>;  // score, node
        std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
        open.push({0, 0});
        std::set<std::pair<int, int>> seen{{static_cast<int>(now.x) / 6, static_cast<int>(now.y) / 6}};
        for (int expansions = 0; !open.empty() && expansions < kSearchNodes; ++expansions) {
            const size_t at = open.top().second;
            open.pop();
            // Plays a move from the node on the probe, up to its landing, and lets the player settle.
            auto play = [&](const std::vector<unsigned>& move, std::vector<unsigned>& used, PlayerProbe::State& st) {
                probe_->restore(*nodes[at].player);
                bool airborne = false;
                for (unsigned c : move) {
                    st = probe_->step(c);
                    used.push_back(c);
                    if (st.dead) return false;
                    if (!st.standing && !st.swimming) airborne = true;
                    else if (airborne) break;  // landed: the move ends here
                }
                for (int k = 0; k < kSettleFrames && !st.standing && !st.swimming; ++k) {
                    st = probe_->step(0);
                    used.push_back(0);
                    if (st.dead) return false;
                }
                return st.standing || st.swimming;
            };
            for (const std::vector<unsigned>& move : candidateMoves(nodes[at].swimming)) {
                // A jump whose press comes a frame late (a player's timing) must not end in a fall:
                // one taken at the very edge of a pit walks off it instead.
                bool jumps = false;
                std::vector<unsigned> late(move.size());
                for (size_t i = 0; i < move.size(); ++i) {
                    jumps = jumps || (move[i] & J);
                    late[i] = (move[i] & ~J) | (i > 0 && (move[i - 1] & J) ? J : 0);
                }
                if (jumps && careful) {
                    // With jittered presses, also the jump and the first step either way each a
                    // frame early, in time or late (the timing a jittered run may give them).
                    std::vector<std::vector<unsigned>> variants{late};
                    if (jitter_ && !nodes[at].swimming) {
                        const unsigned side = std::any_of(move.begin(), move.end(), [](unsigned c) { return (c & L) != 0; }) ? L : R;
                        for (int jump = -1; jump <= 1; ++jump)
                            for (int step = -1; step <= 1; ++step)
                                if (jump || step) variants.push_back(shiftFirstPress(shiftFirstPress(move, J, jump), side, step));
                    }
                    bool falls = false;
                    for (const std::vector<unsigned>& v : variants) {
                        std::vector<unsigned> ignored;
                        PlayerProbe::State lateEnd;
                        const int lateDist = play(v, ignored, lateEnd) ? distanceAt(lateEnd.x, lateEnd.y) : INT_MAX;
                        if (lateDist == INT_MAX || lateDist > here + kLateSlack) { falls = true; break; }
                    }
                    if (jitter_ && take) {
                        // A shifted press may have taken the item: put it back for the move itself.
                        // (Without jitter the one late jump is left as it was, keeping the replays.)
                        probe_->world().set(s.a, s.b, item);
                        probe_->world().setColor(s.a, s.b, itemColour);
                    }
                    if (falls) continue;
                }
                std::vector<unsigned> used;
                PlayerProbe::State st;
                if (!play(move, used, st)) continue;
                int d = distanceAt(st.x, st.y);
                if (take && probe_->world().get(s.a, s.b) != item) {
                    // The move takes the item; put it back for the other moves.
                    d = 0;
                    probe_->world().set(s.a, s.b, item);
                    probe_->world().setColor(s.a, s.b, itemColour);
                }
                if (d == INT_MAX || !seen.insert({static_cast<int>(st.x) / 6, static_cast<int>(st.y) / 6}).second) continue;
                Node child{probe_->snapshot(), nodes[at].controls, d, st.swimming};
                child.controls.insert(child.controls.end(), used.begin(), used.end());
                const int score = d * 64 + static_cast<int>(child.controls.size());
                nodes.push_back(std::move(child));
                const size_t id = nodes.size() - 1;
                const Node& b = nodes[bestNode];
                if (nodes[id].dist < b.dist || (nodes[id].dist == b.dist && bestNode != 0 &&
                                                nodes[id].controls.size() < b.controls.size()))
                    bestNode = id;
                open.push({score, id});
            }
            if (nodes[bestNode].dist < here || nodes[bestNode].dist == 0) break;
        }
        if (nodes[bestNode].dist < here) break;
    }
    const std::vector<unsigned>& best = nodes[bestNode].controls;
    const int bestDist = nodes[bestNode].dist;
    if (best.empty() || bestDist >= here) {
        // Nothing found nearer: wait a little (a creature or a door may move) and look again.
        if (++stalls_ > kStallLimit) {
            fail("stuck at (" + std::to_string(centreTile(now.x)) + ", " + std::to_string(centreTile(now.y)) +
                 ") on the way to (" + std::to_string(s.a) + ", " + std::to_string(s.b) + ")");
            return true;
        }
        queue(best.empty() ? repeat(3, 0) : best);
        return true;
    }
    stalls_ = 0;
    queue(best);
    return true;
}
