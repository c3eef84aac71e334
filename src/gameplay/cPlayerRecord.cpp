// The player's keyed record in a full saved game.
#include "gameplay/cPlayer.h"

#include <algorithm>

#include "world/SerializedBuffer.h"

// Bools travel as 0 or 1 in integer fields, and unserialize turns them back with a test for
// greater than zero. Each key spelled here has to match the one used there, so a renamed key needs
// changing on both sides.
void cPlayer::serialize(SerializedBuffer* b)
{
    cEntity::serialize(b);
    b->addString("classID", "cPlayer");
    b->addInt("frame", frame);
    b->addInt("actionDown", actionDown);
    b->addInt("actionLast", actionLast);
    b->addInt("shootDir", shootDir);
    b->addInt("faceDir", faceDir);
    b->addInt("hurtFlash", hurtFlash);
    b->addInt("hurtTick", hurtTick);
    b->addInt("hurtTimes", hurtTimes);
    b->addInt("maxHurtTick", maxHurtTick);
    b->addUnsignedChar("color", color);
    // The held count is an int in memory but takes one byte in the record, so just its low eight
    // bits are kept: 300 would be stored as 44.
    b->addUnsignedChar("shotHeld", (unsigned char)(shotHeld & 0xFF));
    b->addFloat("d_vspeed", d_vspeed);
    b->addInt("doJump", doJump);
    b->addInt("leftTapCount", leftTapCount);
    b->addInt("rightTapCount", rightTapCount);
    b->addInt("leftButtonDown", leftButtonDown);
    b->addInt("rightButtonDown", rightButtonDown);
    b->addInt("leftButtonLast", leftButtonLast);
    b->addInt("rightButtonLast", rightButtonLast);
    b->addInt("running", running);
    // These two earlier positions are what render draws the running after-images at. They have no
    // initialiser in the class, so a restored player relies on the record for them.
    b->addFloat("xPrev[0]", xPrev[0]);
    b->addFloat("yPrev[0]", yPrev[0]);
    b->addFloat("xPrev[1]", xPrev[1]);
    b->addFloat("yPrev[1]", yPrev[1]);
}

// The base part is read first, mirroring the order of writing. The level pointer is not part of
// this record, so the object must already belong to its level.
void cPlayer::unserialize(SerializedBuffer* b)
{
    cEntity::unserialize(b);
    // A stored frame outside the walk cycle would pick a picture that does not exist.
    frame = std::clamp(b->readInt("frame", 0), 0, 19);
    // Any positive number reads as true, while zero and negative numbers read as false.
    actionDown = b->readInt("actionDown", 0) > 0;
    actionLast = b->readInt("actionLast", 0) > 0;
    shootDir = b->readInt("shootDir", 0);
    faceDir = b->readInt("faceDir", 0);
    hurtFlash = b->readInt("hurtFlash", 0) > 0;
    hurtTick = b->readInt("hurtTick", 0);
    hurtTimes = b->readInt("hurtTimes", 0);
    maxHurtTick = b->readInt("maxHurtTick", 0);
    color = b->readUnsignedChar("color", 15);
    shotHeld = b->readUnsignedChar("shotHeld", 0);
    doJump = b->readInt("doJump", 0) > 0;
    leftTapCount = b->readInt("leftTapCount", 0);
    rightTapCount = b->readInt("rightTapCount", 0);
    leftButtonDown = b->readInt("leftButtonDown", 0) > 0;
    rightButtonDown = b->readInt("rightButtonDown", 0) > 0;
    leftButtonLast = b->readInt("leftButtonLast", 0) > 0;
    rightButtonLast = b->readInt("rightButtonLast", 0) > 0;
    running = b->readInt("running", 0) > 0;
    xPrev[0] = b->readFloat("xPrev[0]", 0);
    yPrev[0] = b->readFloat("yPrev[0]", 0);
    xPrev[1] = b->readFloat("xPrev[1]", 0);
    yPrev[1] = b->readFloat("yPrev[1]", 0);
}
