/*
 * Turns one frame of input into the player's movement, shots, pick-ups and damage. The order in
 * update() matters: timers and input come first, then the jump push, walking, items and actions,
 * then harm, and last the sideways push, the fall and gravity. placeFree() is the shared test for
 * whether a spot can be entered, and walking, jumping and falling build on it. Hit points,
 * powerups and statistics live in the level, so the player must have one; the Game may be missing,
 * in which case the keys read as up and no sound plays.
 */
#include "gameplay/cPlayer.h"

#include <algorithm>
#include <cmath>

#include "app/Game.h"
#include "app/GameOptions.h"
#include "creatures/cBasicEnemy.h"
#include "creatures/cBullet.h"
#include "creatures/cSuperBullet.h"
#include "gameplay/scLevel.h"
#include "platform/OSX.h"
#include "world/WorldGeometry.h"


namespace {

constexpr float TILE = TILE_SIZE;
// Intervals of 5 to 13 frames add up to 81 frames without contact damage. The count is odd so that
// the flash, which starts on, ends off.
constexpr int HURT_TOGGLES = 9;
constexpr int HURT_FIRST_INTERVAL = 5;
constexpr int X_RAY_HOLD_FRAMES = 25;
constexpr int DOUBLE_TAP_FRAMES = 10;

// Video modes 2 and 4 animate the walk only while moving.
bool walkAnimatedMode()
{
    const int mode = GAMEOPTIONSSTRUCT::graphicsMode;
    return mode == 2 || mode == 4;
}

// Contact damage of an enemy; anything else that carries a harmful type hurts by one.
int damageOf(cEntity* e)
{
    if (auto* enemy = dynamic_cast<cBasicEnemy*>(e)) return enemy->getDamage();
    return 1;
}

}  // namespace

cPlayer::cPlayer(scLevel* lvl, float px, float py) : cEntity(lvl)
{
    x = px;
    y = py;
    // Both remembered positions start at the present one, so there is no jump from (0, 0) in the
    // first frames.
    xPrev[0] = xPrev[1] = px;
    yPrev[0] = yPrev[1] = py;
    type = "player";
    hitbox(24, 24, 0, 0);
}

void cPlayer::initRunColors()
{
    static const unsigned char colours[6] = {3, 2, 1, 15, 11, 12};
    std::copy(colours, colours + 6, runColors);
}

// Tests a spot without moving the player, though it leaves the mask there. Each caller that needs
// the mask elsewhere passes its own position again.
bool cPlayer::placeFree(float px, float py)
{
    if (collideSolidTerrain(px, py)) return false;
    // X-ray blocks are solid only while seen.
    if (level->getSightMode() && collideTileWith(&TileTraits::seenSolid, px, py)) return false;
    if (collide("slugboss", px, py)) return false;
    // The king blocks the way until every red item is found.
    if (collide("oedking", px, py)) return level->obtainedAllCollectionRed();
    return true;
}

void cPlayer::startHurtBlinking()
{
    hurtFlash = true;
    maxHurtTick = HURT_FIRST_INTERVAL;
    hurtTick = HURT_FIRST_INTERVAL;
    hurtTimes = HURT_TOGGLES;
}

void cPlayer::hurtMe(int damage)
{
    // A hit while the blinking still runs is dropped whole: it costs nothing and does not prolong
    // the blinking.
    if (hurtTimes != 0) return;
    startHurtBlinking();
    level->hurtPlayer((unsigned)damage);
}

bool cPlayer::swimming()
{
    if (collideTileWith(&TileTraits::water, x, y)) return true;
    return collideTileWith(&TileTraits::lava, x, y) && level->hasPowerup(POWERUP_FIRE);
}

// Called each frame with the state of the key, not just on a press. Letting go ends the push; a
// key still held on landing starts a new jump.
void cPlayer::jump(bool jumpDown)
{
    if (!jumpDown) {
        doJump = false;
        return;
    }
    if (swimming()) {
        yspeed = -2;  // swim upward while held
        return;
    }
    // A jump needs something solid one pixel below and a free pixel above.
    if (!doJump && !placeFree(x, y + 1) && placeFree(x, y - 1)) {
        doJump = true;
        const bool high = level->hasPowerup(POWERUP_JUMP);
        if (Game* g = level->getGame()) g->playSound(high ? sndJumpUpgrade : sndJump);
        d_vspeed = high ? 2.7f : 2.1f;
        // With no room for the first push, the zero makes the block below end the jump in this
        // same frame.
        if (!placeFree(x, y - d_vspeed)) d_vspeed = 0;
    }
    // The push halves every frame the key stays down, so the height follows the hold.
    if (doJump) {
        // From 2.1 the pushes run 2.1, 1.05, 0.525, 0.2625, 0.131 and 0.066, six frames and about
        // 4.13 in all; the next value is under the limit and ends the jump. The start of 2.7 also
        // lasts six frames and gives about 5.32.
        if (d_vspeed > 0.0625f) yspeed -= d_vspeed;
        else doJump = false;
        d_vspeed /= 2;
    }
}

// The argument pressed is true just in the frame the key goes down. Each direction has its own
// count, so left followed by right is no double tap.
void cPlayer::doubleTap(bool pressed, int& tapCount)
{
    if (!pressed) return;
    if (tapCount > 0 && level->hasPowerup(POWERUP_RUN)) {
        running = !running;
        Game* g = level->getGame();
        if (running) {
            if (g) g->playSound(sndSpeedUp);
            initRunColors();
        } else if (g) {
            g->playSound(sndSpeedDown);
        }
    }
    // Set after a toggle as well, so a third quick tap switches running back.
    tapCount = DOUBLE_TAP_FRAMES;
}

void cPlayer::walk(bool& movedLeft, bool& movedRight)
{
    const float step = running ? 6 : 3;
    if (leftButtonDown) {
        faceDir = shootDir = 0;
        // A blocked running step of 6 falls back to 3, so that a runner can still close a gap of 3
        // pixels to a wall.
        if (placeFree(x - step, y)) {
            x -= step;
            movedLeft = true;
        } else if (running && placeFree(x - 3, y)) {
            x -= 3;
            movedLeft = true;
        }
    }
    // Tested after the left key and not instead of it: with both held and both ways free the steps
    // cancel out and the player faces right.
    if (rightButtonDown) {
        faceDir = shootDir = 2;
        if (placeFree(x + step, y)) {
            x += step;
            movedRight = true;
        } else if (running && placeFree(x + 3, y)) {
            x += 3;
            movedRight = true;
        }
    }
}

void cPlayer::pickUps()
{
    LevelData* world = level->getLevelData();
    std::vector<sf::Vector2<int>> touched;
    // Takes at most one tile of the given id per frame; a second one in touch is left for the next
    // frame.
    auto takeFirst = [&](unsigned char tile) {
        touched.clear();
        collideTileInto(tile, x, y, &touched);
        if (touched.empty()) return false;
        // Through changeTileAt, so that a death before the next save brings it back.
        world->changeTileAt(touched[0].x, touched[0].y, 0, 0);
        return true;
    };
    for (unsigned char tile : POWERUP_TILES)
        if (takeFirst(tile)) level->obtainPowerup(tileTraits(tile).powerup);
    if (takeFirst(GREEN_ITEM_TILE)) level->obtainCollection();
    if (takeFirst(RED_ITEM_TILE)) level->obtainCollectionRed();
}

void cPlayer::useActionTiles()
{
    LevelData* world = level->getLevelData();
    Game* g = level->getGame();
    std::vector<sf::Vector2<int>> spots;
    for (unsigned char t : {TILE_SWITCH_OFF, TILE_SWITCH_ON, TILE_PORTAL, TILE_SAVE_LOCATION})
        collideTileInto(t, x, y, &spots);

    for (const sf::Vector2<int>& p : spots) {
        // The list holds positions alone, so the id is read again to tell portals, save points and
        // switches apart.
        const unsigned char now = world->get(p.x, p.y);
        if (now == TILE_PORTAL) {
            for (unsigned i = 0; i < world->getTriggerNumber(); ++i) {
                const Trigger t = world->getTriggerAtPosition(i);
                int ex, ey;
                // A trigger links its two ends both ways, so either portal leads to the other. If
                // several triggers name this portal, the last match decides where the player ends
                // up.
                if (t.x1 == p.x && t.y1 == p.y) ex = t.x2, ey = t.y2;
                else if (t.x2 == p.x && t.y2 == p.y) ex = t.x1, ey = t.y1;
                else continue;
                x = TILE * ex;
                y = TILE * ey;
                if (g) g->playSound(sndPortal);
                level->setSpecialAction(world->getSavePointNameFromPosition(ex, ey));
            }
        } else if (now == TILE_SAVE_LOCATION) {
            level->activateSaveMachine(world->getSavePointNameFromPosition(p.x, p.y));
        } else if (now == TILE_SWITCH_OFF || now == TILE_SWITCH_ON) {
            const bool turningOn = now == TILE_SWITCH_OFF;
            if (g) g->playSound(turningOn ? sndSwitchOn : sndSwitchOff);
            if (turningOn) world->changeTileAt(p.x, p.y, TILE_SWITCH_ON, 13);
            else world->changeTileAt(p.x, p.y, TILE_SWITCH_OFF, 11);
            // Every door linked to the switch opens or closes, keeping its colour.
            for (unsigned i = 0; i < world->getTriggerNumber(); ++i) {
                const Trigger t = world->getTriggerAtPosition(i);
                int qx, qy;
                if (t.x1 == p.x && t.y1 == p.y) qx = t.x2, qy = t.y2;
                else if (t.x2 == p.x && t.y2 == p.y) qx = t.x1, qy = t.y1;
                else continue;
                const unsigned char door = world->get(qx, qy);
                // Swaps the door's present state instead of copying the switch's, so one switch
                // can open one door while it closes another.
                if (door == TILE_DOOR) world->changeTileAt(qx, qy, TILE_DOOR_OPENED, world->getColor(qx, qy));
                else if (door == TILE_DOOR_OPENED) world->changeTileAt(qx, qy, TILE_DOOR, world->getColor(qx, qy));
            }
        }
    }
    if (!spots.empty() && !placeFree(x, y)) y = 16 * std::floor(y / 16);
}

void cPlayer::shoot(bool movedLeft, bool movedRight)
{
    level->increaseStatisticShotsFired();
    const bool right = shootDir == 2;
    // A step made this frame in the direction of the shot adds 3 to its speed: 6 becomes 9, or 9
    // becomes 12 with the powerup.
    const bool stepped = right ? movedRight : movedLeft;
    const float dir = right ? 1.0f : -1.0f;
    Game* g = level->getGame();
    if (level->hasPowerup(POWERUP_SHOT)) {
        if (g) g->playSound(sndShootUpgrade);
        level->add(new cSuperBullet(level, x, y, dir * (stepped ? 12.0f : 9.0f), 0));
    } else {
        if (g) g->playSound(sndShoot);
        level->add(new cBullet(level, x, y, dir * (stepped ? 9.0f : 6.0f)));
    }
}

// What touching something harmful does, in the order the checks run each frame. Each row reacts
// to the first entity found among its types (up to three); every row is checked, even after a hit.
struct cPlayer::Contact {
    // Unfilled places are null, and contactDamage() skips them.
    const char* types[3];
    void (cPlayer::*react)(cEntity* other);
};

const cPlayer::Contact cPlayer::CONTACTS[] = {
    {{"slime", "crawler", "yeti"}, &cPlayer::knockedBackBy},
    {{"knightbosslaser"}, &cPlayer::burnedByLaser},
    {{"knightboss"}, &cPlayer::struckByKnight},
    {{"eyebossbullet"}, &cPlayer::hitByEyeBullet},
    {{"dragonfireball", "mummybossbullet", "bee"}, &cPlayer::hitByShot},
};

void cPlayer::contactDamage()
{
    for (const Contact& contact : CONTACTS) {
        cEntity* other = nullptr;
        for (const char* type : contact.types)
            if (type && !other) other = collide(type, x, y);
        if (other) (this->*contact.react)(other);
    }
}

void cPlayer::knockedBackBy(cEntity* enemy)
{
    // With the enemy moving at 1 and the player to its right, the push is 1 + 3 = 4. It does not
    // fade; update() clears it on landing or at a wall.
    hspeed = enemy->getHspeed() + 3 * sgn(x - enemy->getX());
    yspeed = -2;
    startHurtBlinking();
    // Goes to the level directly and not through hurtMe(), which would drop the damage because the
    // blinking has just begun.
    level->hurtPlayer((unsigned)damageOf(enemy));
}

void cPlayer::burnedByLaser(cEntity*)
{
    startHurtBlinking();
    level->killPlayer();
}

void cPlayer::struckByKnight(cEntity*)
{
    startHurtBlinking();
    level->hurtPlayer(1);
}

// The eye boss's bullet takes a quarter of the hit points (at least one) and pushes along.
void cPlayer::hitByEyeBullet(cEntity* bullet)
{
    hspeed = bullet->getHspeed();
    const unsigned h = level->getPlayerHP();
    // With 13 hit points the loss is 3; with 3 or fewer it is 1.
    level->hurtPlayer(h > 3 ? h / 4 : 1);
    startHurtBlinking();
}

// Fireballs, mummy bullets and bees are used up by the hit.
void cPlayer::hitByShot(cEntity* shot)
{
    startHurtBlinking();
    level->hurtPlayer((unsigned)damageOf(shot));
    // This only marks the shot; the level deletes it after the shot's own update.
    shot->destroy();
}

// Moves first, then tests one more step of the same length. Falling at 10 from y = 440 onto a
// floor where the player stands at 456: y becomes 450, 460 is blocked, and floor(460 / 24) * 24
// gives 456. Rising rounds up instead, to just under the ceiling.
void cPlayer::verticalMove()
{
    y += yspeed;
    // Looking one step ahead lands the player exactly on the tile grid.
    if (placeFree(x, y + yspeed)) return;
    if (yspeed > 0) {
        y = TILE * std::floor((y + yspeed) / TILE);
        frame = 0;
        yspeed = 0;
        // Puts x back on the 3-pixel steps of walking, which a knock-back can leave: 100 becomes
        // 99.
        x = 3 * std::floor(x / 3);
    } else if (yspeed < 0) {
        y = TILE * std::ceil((y + yspeed) / TILE);
        yspeed = 0;
    }
}

void cPlayer::update()
{
    // Killed by a creature later in the list, the player still gets one more update before it is
    // removed; a dead player must not walk, pick things up or use a save point.
    if (destroyed) return;
    // During the powerup pause just the animation runs. Key states and tap counts stand still, so
    // a key pressed in the pause and still held counts as a new press afterwards.
    if (level->doingPowerupAnimation()) {
        powerupFrame = (powerupFrame + 1) % 8;
        return;
    }
    xPrev[1] = xPrev[0];
    yPrev[1] = yPrev[0];
    xPrev[0] = x;
    yPrev[0] = y;

    // Invulnerability: the flash toggles after 5, 6, ... 13 frames.
    if (hurtTimes > 0 && --hurtTick <= 0) {
        hurtFlash = !hurtFlash;
        maxHurtTick += 1;
        hurtTick = maxHurtTick;
        hurtTimes -= 1;
    }

    Game* g = level->getGame();
    actionDown = g && g->detectInputAction();
    leftButtonDown = g && g->detectInputLeft();
    rightButtonDown = g && g->detectInputRight();
    const bool jumpDown = g && g->detectInputJump();

    jump(jumpDown);

    // Counted down before the taps are tested: a press sets 10, so a second one counts up to nine
    // frames later.
    leftTapCount = std::max(0, leftTapCount - 1);
    rightTapCount = std::max(0, rightTapCount - 1);
    doubleTap(leftButtonDown && !leftButtonLast, leftTapCount);
    doubleTap(rightButtonDown && !rightButtonLast, rightTapCount);

    bool movedLeft = false, movedRight = false;
    walk(movedLeft, movedRight);
    const bool moved = movedLeft || movedRight;
    if (walkAnimatedMode()) {
        // Standing still on the ground, a frame under 11 drops to 0, while a later one runs on to
        // the wrap at the end of update().
        if (moved) frame += 2;
        else if (!placeFree(x, y + 1)) frame = frame < 11 ? 0 : frame + 2;
    } else {
        frame += 1;
    }
    shootDir = faceDir;

    pickUps();

    if (actionDown) {
        // Compared with ==, so the sight switches once per hold, on the 25th frame; letting go
        // resets the count.
        if (++shotHeld == X_RAY_HOLD_FRAMES && level->hasPowerup(POWERUP_XRAY))
            level->setSightMode(!level->getSightMode());
    } else {
        shotHeld = 0;
    }

    // Once per press, and an action tile under the player takes the place of the shot.
    if (actionDown && !actionLast) {
        if (collideActionTile(x, y)) useActionTiles();
        else shoot(movedLeft, movedRight);
    }

    std::vector<sf::Vector2<int>> orbs;
    collideTileInto(ORB_TILE, x, y, &orbs);
    // All touched orbs are taken in the same frame, unlike the items in pickUps().
    for (const sf::Vector2<int>& p : orbs) {
        level->getLevelData()->changeTileAt(p.x, p.y, 0, 0);
        level->obtainOrb();
    }

    if (hspeed != 0 && collideSolidTerrain(x, y + 1)) hspeed = 0;  // knock-back ends on landing

    // Comes after the landing check above, which would otherwise cancel the push of a hit taken on
    // the ground. By the next frame the upward speed of -2 has had its chance to lift the player.
    if (hurtTimes == 0) contactDamage();

    const bool burns = collideTileWith(&TileTraits::lava, x, y) && !level->hasPowerup(POWERUP_FIRE);
    // The fire powerup protects from lava but not from tiles with the kills trait.
    if (burns || collideTileWith(&TileTraits::kills, x, y)) level->killPlayer();

    if (placeFree(x + hspeed, y)) {
        x += hspeed;
    } else {
        x = 3 * std::floor(x / 3);
        hspeed = 0;
    }

    // Limits falling only; upward speeds are negative and pass unchanged.
    yspeed = std::min(yspeed, swimming() ? 3.0f : 16.0f);
    verticalMove();

    // Gravity acts just while nothing is below, so a player at rest keeps a speed of 0.
    if (placeFree(x, y + 1)) {
        if (walkAnimatedMode()) {
            if (!moved) frame += 2;
        } else {
            frame = 10;
        }
        // Rising is slowed less than falling is sped up.
        if (swimming()) yspeed += 0.2f;
        else yspeed += yspeed >= 0 ? 0.45f : 0.275f;
    }

    // A fall through an open floor at the world's bottom (or a walk off its edge) never ends.
    if (!destroyed && outsideWorldGrid()) level->killPlayer();

    // Before the last red item the king is solid in placeFree(); afterwards the player can walk
    // into him, is put at the spawn point and the ending is requested.
    if (collide("oedking", x, y) && level->obtainedAllCollectionRed()) {
        const sf::Vector2i start = level->getLevelData()->getSavePointPositionFromName(LevelData::SPAWN_NAME);
        x = TILE * start.x;
        y = TILE * start.y;
        level->setSpecialAction("ENDOFGAMEWHERETHEPLAYERGETSEATEN");
    }

    // Kept for the next frame, where a key that is down now but was up before counts as pressed.
    actionLast = actionDown;
    leftButtonLast = leftButtonDown;
    rightButtonLast = rightButtonDown;
    if (frame > 19) frame -= 20;
}

// Copies all fields, the destroyed flag included, but gives the target its own level back;
// otherwise it would act on the source's world.
void cPlayer::copyStateTo(cPlayer& other) const
{
    scLevel* keep = other.level;
    other = *this;
    other.level = keep;
}
