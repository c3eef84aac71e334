#include "gameplay/Hitbox.h"

bool Hitbox::collides(Hitbox other) const
{
    if (width == 0 || height == 0 || other.width == 0 || other.height == 0) return false;
    const int l1 = x + xoffset, t1 = y + yoffset;
    const int l2 = other.x + other.xoffset, t2 = other.y + other.yoffset;
    return l1 + width - 1 >= l2 && l1 <= l2 + other.width - 1 &&
           t1 + height - 1 >= t2 && t1 <= t2 + other.height - 1;
}
