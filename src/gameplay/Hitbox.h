#pragma once

// Axis-aligned collision box in world pixels. It covers the pixels from
// x + xoffset to x + xoffset + width - 1 and from y + yoffset to
// y + yoffset + height - 1, both inclusive. A box with width or height 0
// touches nothing.
struct Hitbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int xoffset = 0;
    int yoffset = 0;

    // Boxes that share an edge pixel touch.
    bool collides(Hitbox other) const;
};
