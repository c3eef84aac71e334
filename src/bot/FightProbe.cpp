// The fight probe (see FightProbe.h).
#include "bot/FightProbe.h"

#include <cmath>
#include <cstdlib>

#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/Replay.h"
#include "creatures/EntityFactory.h"
#include "creatures/cBasicEnemy.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "world/SerializedBuffer.h"

// classID is kept beside the buffer because the right kind of object must be created before it can
// read its own state back.
struct FightProbe::Record {
    std::string classID;
    SerializedBuffer buffer;
    int hp = 0;
};

namespace {

// The creatures draw from the C library's random state (rand()). The look-ahead runs them on
// a state of its own, seeded as the caller asks, and gives the game's state back untouched, so
// that a replay of the route draws exactly what the route drew.
class PrivateRandom {
public:
    // The C library keeps using state_ after this call, so the destructor must put the old state
    // back before the array goes away. A copy would restore twice.
    explicit PrivateRandom(unsigned seed) { saved_ = initstate(seed, state_, sizeof state_); }
    ~PrivateRandom() { setstate(saved_); }
    PrivateRandom(const PrivateRandom&) = delete;
    PrivateRandom& operator=(const PrivateRandom&) = delete;

private:
    char state_[128];
    char* saved_;
};

}  // namespace

FightProbe::FightProbe(Game* game) : game_(game), level_(std::make_unique<scLevel>(game)) {}

// The entity list holds raw pointers that the probe deletes itself; `player` points at one of
// them, so it is reset too.
FightProbe::~FightProbe() {
    for (cEntity* e : level_->entities) delete e;
    level_->entities.clear();
    level_->player = nullptr;
}

// Replaces the previous capture. The player is held as an object and the creatures as records, so
// many runs can start from one capture.
void FightProbe::capture(scLevel& live, float radius) {
    records_.clear();
    level_->levelData = live.levelData;
    level_->powerups = live.powerups;
    level_->sightMode = live.sightMode;
    level_->currentViewID = live.currentViewID;
    hp_ = live.playerHP;
    auto* hero = dynamic_cast<cPlayer*>(live.player);
    player_ = std::make_unique<cPlayer>(level_.get(), 0.0f, 0.0f);
    if (hero) hero->copyStateTo(*player_);
    playerIndex_ = 0;
    for (cEntity* e : live.entities) {
        if (e == live.player) {
            // Counts only the creatures kept so far, so the update order survives the filtering:
            // with two kept ahead of the player the index is 2, and rebuild puts him after records
            // 0 and 1.
            playerIndex_ = records_.size();
            continue;
        }
        // Effects and the player's own shots change nothing the look-ahead weighs.
        auto* creature = dynamic_cast<cBasicEnemy*>(e);
        if (!creature || e->getDestroyed() || !hero) continue;
        // The distance is tested on each axis, so the area is a square: with a radius of 900, a
        // creature 800 across and 800 down is kept.
        if (std::fabs(e->getX() - hero->getX()) > radius || std::fabs(e->getY() - hero->getY()) > radius) continue;
        auto r = std::make_unique<Record>();
        e->serialize(&r->buffer);
        r->classID = r->buffer.readString("classID", "");
        r->hp = creature->getHP();
        records_.push_back(std::move(r));
    }
}

// Throws away what the last run left and makes everything anew, so no run sees the effects of
// another.
void FightProbe::rebuild() {
    for (cEntity* e : level_->entities) delete e;
    level_->entities.clear();
    level_->player = nullptr;
    // Runs one past the last record, because a player who comes after all of them has an index
    // equal to records_.size().
    for (size_t i = 0; i <= records_.size(); ++i) {
        if (i == playerIndex_) {
            auto* hero = new cPlayer(level_.get(), 0.0f, 0.0f);
            player_->copyStateTo(*hero);
            level_->entities.push_back(hero);
            level_->player = hero;
        }
        if (i == records_.size()) break;
        cEntity* e = createEntityForClassID(level_.get(), records_[i]->classID);
        if (!e) continue;
        e->unserialize(&records_[i]->buffer);
        level_->entities.push_back(e);
    }
    level_->entitiesChanged();
    level_->playerHP = level_->playerMaxHP = hp_;
}

FightProbe::Outcome FightProbe::run(const std::vector<unsigned>& controls, int tail, unsigned seed) {
    Outcome out;
    if (!player_) return out;
    // Must come before rebuild, so that draws made while creatures are created also come from the
    // seed.
    PrivateRandom random(seed);
    rebuild();
    // The creatures made from the records, with the hit points they had, to count the hits.
    std::vector<std::pair<cEntity*, int>> made;
    for (cEntity* e : level_->entities)
        if (auto* c = dynamic_cast<cBasicEnemy*>(e)) made.push_back({e, c->getHP()});
    const InputSnapshot savedInput = currentInput();
    const int sound = GAMEOPTIONSSTRUCT::soundEnabled;
    // Sound and input are global and shared with the live game, so both are saved here and put
    // back after the loop.
    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    const size_t frames = controls.size() + static_cast<size_t>(tail > 0 ? tail : 0);
    cEntity* hero = level_->player;
    for (size_t f = 0; f < frames && !out.dead; ++f) {
        InputSnapshot in;
        applyControls(f < controls.size() ? controls[f] : 0, in);
        in.focus = true;
        setCurrentInput(in);
        // The level's update pass: every entity in list order, the destroyed ones dropped.
        for (long i = 0; i < static_cast<long>(level_->entities.size()); ++i) {
            cEntity* e = level_->entities[static_cast<size_t>(i)];
            e->update();
            // Checked after every update, since any entity may kill the player. Leaving here skips
            // the delete below, so `hero` can still be read for the outcome.
            if (hero->getDestroyed()) {
                out.dead = true;
                break;
            }
            if (!e->getDestroyed() || e == hero) continue;
            // Only captured creatures count; entities that appeared during the run are dropped
            // without a tally.
            for (auto& m : made)
                if (m.first == e) {
                    if (auto* c = dynamic_cast<cBasicEnemy*>(e)) out.hits += m.second - c->getHP();
                    out.foeGone = true;
                    out.gone.push_back(e->getType());
                    // Marks the creature as tallied, so the final count does not touch the deleted
                    // object.
                    m.first = nullptr;
                }
            level_->entities.erase(level_->entities.begin() + i);
            level_->entitiesChanged();
            delete e;
            // The erase moved the next entity into this place, so the index steps back to avoid
            // skipping it; being signed, it can pass through -1.
            --i;
        }
        level_->powerupTimer = 0;
        auto* p = dynamic_cast<cPlayer*>(hero);
        if (!out.dead && p->placeFree(p->getX(), p->getY() + 1)) ++out.airborne;
    }
    for (auto& m : made)
        if (m.first)
            if (auto* c = dynamic_cast<cBasicEnemy*>(m.first)) out.hits += m.second - c->getHP();
    setCurrentInput(savedInput);
    GAMEOPTIONSSTRUCT::soundEnabled = sound;
    // Converted before subtracting, so a gain does not wrap: 5 captured and 6 left gives -1.
    out.damage = static_cast<int>(hp_) - static_cast<int>(level_->playerHP);
    // A death costs all the captured hit points, even if playerHP was not lowered to zero.
    if (out.dead) out.damage = static_cast<int>(hp_);
    out.x = hero->getX();
    out.y = hero->getY();
    if (!out.dead) out.standing = !dynamic_cast<cPlayer*>(hero)->placeFree(out.x, out.y + 1);
    return out;
}
