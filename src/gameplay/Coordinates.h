#pragma once

#include <algorithm>

// World positions come from play and from saved records. Positions far outside the world (or not
// a number, from a damaged record) are held to a range that no conversion to int overflows.
inline float boundedCoordinate(float v)
{
    constexpr float LIMIT = 1e9f;
    if (!(v == v)) return 0;
    return std::clamp(v, -LIMIT, LIMIT);
}

// A position as a whole pixel, truncated toward zero.
inline int wholePixel(float v) { return (int)boundedCoordinate(v); }
