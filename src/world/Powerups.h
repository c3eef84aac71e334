#pragma once
// The powerup bits of the level's powerup byte (scLevel::hasPowerup, obtainPowerup), the bit
// each powerup tile gives (TileTraits) and the powers of the reachability model.

enum Powerup : unsigned char {
    POWERUP_JUMP = 1,  // higher jump, other jump sound
    POWERUP_SHOT = 2,  // strong shots that break strongium
    POWERUP_FIRE = 4,  // magma no longer kills; swimming in magma
    POWERUP_XRAY = 8,  // holding the action key toggles the x-ray sight
    POWERUP_RUN = 16,  // a double tap of a direction key toggles running
};

// Every powerup, lowest bit first; entry i is bit (1 << i).
constexpr Powerup ALL_POWERUPS[] = {POWERUP_JUMP, POWERUP_SHOT, POWERUP_FIRE, POWERUP_XRAY, POWERUP_RUN};
constexpr int POWERUP_COUNT = sizeof ALL_POWERUPS / sizeof ALL_POWERUPS[0];
