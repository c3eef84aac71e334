// The player probe (see PlayerProbe.h).
#include "gameplay/PlayerProbe.h"

#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/Replay.h"
#include "gameplay/cPlayer.h"
#include "gameplay/scLevel.h"
#include "world/LevelData.h"
#include "world/Powerups.h"
#include "world/TileManager.h"

PlayerProbe::PlayerProbe(Game* game) : game_(game), level_(std::make_unique<scLevel>(game)) {}

PlayerProbe::~PlayerProbe() = default;

LevelData& PlayerProbe::world() { return level_->levelData; }

void PlayerProbe::setWorld(const LevelData& level) { level_->levelData = level; }

// Every entity of the level is deleted, the old player included, so pointers taken earlier no
// longer hold. The tiles are not reset: changes made by an earlier run stay until the world is set
// or redrawn.
void PlayerProbe::place(float x, float y, unsigned char powerups, bool sight) {
    for (cEntity* e : level_->entities) delete e;
    level_->entities.clear();
    level_->entitiesChanged();
    player_ = new cPlayer(level_.get(), x, y);
    level_->add(player_);
    level_->player = player_;
    level_->powerups = powerups;
    level_->sightMode = sight;
}

void PlayerProbe::copyFrom(const cPlayer& live, unsigned char powerups, bool sight) {
    place(live.getX(), live.getY(), powerups, sight);
    // copyStateTo leaves the target's own level in place, so the copy keeps acting on the probe's
    // world and not on the live one.
    live.copyStateTo(*player_);
}

std::unique_ptr<cPlayer> PlayerProbe::snapshot() const {
    // The copy is not added to the level's entities; the caller owns it. With no player placed it
    // stays a fresh one at (0, 0).
    auto copy = std::make_unique<cPlayer>(level_.get(), 0.0f, 0.0f);
    if (player_) player_->copyStateTo(*copy);
    return copy;
}

void PlayerProbe::restore(const cPlayer& saved) {
    // A destroyed player is replaced by a new one before the saved fields go in, with the level's
    // present powerups and sight.
    if (!player_ || player_->getDestroyed()) place(saved.getX(), saved.getY(), level_->powerups, level_->sightMode);
    saved.copyStateTo(*player_);
    // state() takes a null level player for dead, so the pointer is set again.
    level_->player = player_;
}

PlayerProbe::State PlayerProbe::state() {
    State s;
    if (!player_) return s;
    s.x = player_->getX();
    s.y = player_->getY();
    s.yspeed = player_->getYspeed();
    s.dead = player_->getDestroyed() || level_->player == nullptr;
    // Standing means that the spot one pixel lower is blocked.
    s.standing = !s.dead && !player_->placeFree(s.x, s.y + 1);
    s.swimming = !s.dead && (player_->collideTile(TILE_WATER, s.x, s.y) ||
                             ((level_->powerups & POWERUP_FIRE) && (player_->collideTile(TILE_MAGMA, s.x, s.y) ||
                                                         player_->collideTile(TILE_DRAGON, s.x, s.y))));
    s.running = player_->isRunning();
    return s;
}

PlayerProbe::State PlayerProbe::step(unsigned controls) {
    // state() without a player reports the defaults, where dead is false, so it is set here.
    if (!player_ || player_->getDestroyed()) {
        State s = state();
        s.dead = true;
        return s;
    }
    // The input and the sound switch are shared with the running game, so both are put back after
    // the frame.
    const InputSnapshot saved = currentInput();
    const int sound = GAMEOPTIONSSTRUCT::soundEnabled;
    GAMEOPTIONSSTRUCT::soundEnabled = 0;  // the probe is silent
    InputSnapshot in;
    applyControls(controls, in);
    in.focus = true;
    setCurrentInput(in);
    // Just the player is updated, not the level, so the level's own frame work does not run.
    player_->update();
    // A pick-up would freeze the player for the powerup pause, which the probe does not run.
    level_->powerupTimer = 0;
    // Shots and sparkles the player made are of no interest here.
    for (size_t i = 0; i < level_->entities.size();) {
        cEntity* e = level_->entities[i];
        if (e == player_) { ++i; continue; }
        // The index stays put here, because erase moves the next entity into place i.
        delete e;
        level_->entities.erase(level_->entities.begin() + static_cast<long>(i));
        level_->entitiesChanged();
    }
    setCurrentInput(saved);
    GAMEOPTIONSSTRUCT::soundEnabled = sound;
    return state();
}
