// What entities ask of the level during their update: damage and death,
// pick-ups and the powerup pause, the x-ray sight.
#include "gameplay/scLevel.h"

#include "app/Game.h"
#include "creatures/cSparkle.h"
#include "gameplay/cPlayer.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"


namespace {
// Shortest pause that still reaches its last frame, where the orb's hit
// points are added and the dialogs are queued.
constexpr int MIN_POWERUP_PAUSE = 2;
}

void scLevel::hurtPlayer(unsigned n)
{
    statisticDamageTaken += (int)n;
    if (n >= playerHP) {
        killPlayer();
        return;
    }
    playerHP -= n;
    if (getGame()) getGame()->playSound(sndPlayerHurt);
}

void scLevel::killPlayer()
{
    // Several deadly things can meet the player in one frame; it dies once.
    if (!player || player->getDestroyed()) return;
    statisticDeaths += 1;
    unsigned char colour = 7;
    if (auto* p = dynamic_cast<cPlayer*>(player)) colour = p->getColor();
    deathSparkle = add(new cSparkle(this, player->getX(), player->getY(), colour));
    player->destroy();
    if (getGame()) getGame()->playSound(sndPop);
}

bool scLevel::hasPowerup(unsigned bit) const { return (powerups & bit) != 0; }

void scLevel::startPowerupPause(bool health)
{
    powerupIsHealth = health;
    int frames = powerupSound ? (int)(powerupSound->length() / 1000.0 * 30) : 0;
    if (frames < MIN_POWERUP_PAUSE) frames = MIN_POWERUP_PAUSE;
    powerupTimer = frames;
    if (getGame()) getGame()->playSound(powerupSound);
    if (currentBGM) currentBGM->stop();
}

void scLevel::obtainPowerup(unsigned bit)
{
    lastPowerup = (unsigned char)bit;
    powerups |= (unsigned char)bit;
    startPowerupPause(false);
}

void scLevel::obtainCollection()
{
    lastPowerup = hiddenCubes == 0 ? LAST_PICKUP_FIRST_GREEN : 0;
    hiddenCubes += 1;
    startPowerupPause(false);
}

void scLevel::obtainCollectionRed()
{
    lastPowerup = hiddenCubesRed == 0 ? LAST_PICKUP_FIRST_RED : 0;
    hiddenCubesRed += 1;
    startPowerupPause(false);
}

void scLevel::obtainOrb() { startPowerupPause(true); }

bool scLevel::obtainedAllCollection() { return hiddenCubes == levelData.getCollectionCount(); }

bool scLevel::obtainedAllCollectionRed() { return hiddenCubesRed == levelData.getCollectionRedCount(); }

void scLevel::setSightMode(bool on)
{
    if (hasPowerup(POWERUP_XRAY)) sightMode = on;
}
