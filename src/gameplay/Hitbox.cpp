#include "gameplay/Hitbox.h"

bool Hitbox::collides(Hitbox other) const
{
    if (width == 0 || height == 0 || other.width == 0 || other.height == 0) return false;
    // In 64 bits, so that boxes read from a damaged record cannot overflow.
    const long long l1 = (long long)x + xoffset, t1 = (long long)y + yoffset;
    const long long l2 = (long long)other.x + other.xoffset, t2 = (long long)other.y + other.yoffset;
    return l1 + width - 1 >= l2 && l1 <= l2 + other.width - 1 && t1 + height - 1 >= t2 &&
           t1 <= t2 + other.height - 1;
}
