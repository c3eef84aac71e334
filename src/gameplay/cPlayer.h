#pragma once

#include "gameplay/cEntity.h"

class Sprite;

// The figure the person playing controls. Its lasting state (hit points,
// powerups, items) lives in the level; this object holds only movement,
// input and animation state.
class cPlayer : public cEntity {
public:
    cPlayer(scLevel* level, float x, float y);

    void serialize(SerializedBuffer* buffer) override;
    void unserialize(SerializedBuffer* buffer) override;
    void update() override;
    void render() override;

    // Whether the player may stand at (px, py).
    bool placeFree(float px, float py);
    // Damage from outside; ignored while invulnerable.
    void hurtMe(int damage);
    unsigned char getColor() const { return color; }
    void initRunColors();
    // The action key counts as down until it is released, so the press that closed a dialog or
    // menu does not also shoot or use a tile.
    void holdAction() { actionLast = true; }
    // Every edge-triggered key counts as down until it is released (the level's first frame).
    void holdKeys() { actionLast = leftButtonLast = rightButtonLast = true; }

    // Read-only views for the trace and tests.
    float getYspeed() const { return yspeed; }
    bool isRunning() const { return running; }
    int getHurtTimes() const { return hurtTimes; }
    bool getHurtFlash() const { return hurtFlash; }
    int getFaceDir() const { return faceDir; }
    int getFrame() const { return frame; }
    // Copies every field but the level and the entity base's identity into `other` (the player
    // probe runs a copy of a live player on a world of its own).
    void copyStateTo(cPlayer& other) const;

private:
    void startHurtBlinking();
    bool swimming();
    void jump(bool jumpDown);
    void doubleTap(bool pressed, int& tapCount);
    void walk(bool& movedLeft, bool& movedRight);
    void pickUps();
    void useActionTiles();
    void shoot(bool movedLeft, bool movedRight);
    void contactDamage();
    // Reactions to touching something harmful, one per kind (the ordered table in cPlayer.cpp).
    struct Contact;
    static const Contact CONTACTS[];
    void knockedBackBy(cEntity* enemy);
    void burnedByLaser(cEntity* laser);
    void struckByKnight(cEntity* knight);
    void hitByEyeBullet(cEntity* bullet);
    void hitByShot(cEntity* shot);
    void verticalMove();
    void drawFigure(Sprite* const* pictures, int picture, float px, float py, unsigned char colour);

    int frame = 0;
    float yspeed = 0;
    bool actionDown = false, actionLast = false;
    int shootDir = 2, faceDir = 2;
    bool hurtFlash = false;
    int hurtTick = 0;
    int hurtTimes = 0;
    int maxHurtTick = 0;
    unsigned char color = 7;
    int shotHeld = 0;
    float d_vspeed = 0;
    bool doJump = false;
    int leftTapCount = 0, rightTapCount = 0;
    bool leftButtonDown = false, rightButtonDown = false, leftButtonLast = false, rightButtonLast = false;
    bool running = false;
    float xPrev[2], yPrev[2];
    unsigned char runColors[6] = {3, 2, 1, 15, 11, 12};
    int powerupFrame = 0;
};
