// An RGBA picture in memory and the few operations the picture compiler needs on it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace art {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct Picture {
    std::string name;
    int w = 0, h = 0;
    bool placed = false;  // an explicit position was given (icons); sheet pictures use the map
    int x = 0, y = 0;
    int scale = 1;  // sheet pixels per design pixel: the picture is made of scale x scale blocks
    std::vector<Rgba> px;

    Picture() = default;
    Picture(std::string n, int width, int height)
        : name(std::move(n)), w(width), h(height), px(size_t(width) * size_t(height)) {}

    bool inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < w && cy < h; }
    Rgba& at(int cx, int cy) { return px[size_t(cy) * size_t(w) + size_t(cx)]; }
    const Rgba& at(int cx, int cy) const { return px[size_t(cy) * size_t(w) + size_t(cx)]; }
    void set(int cx, int cy, Rgba c) {
        if (inside(cx, cy)) at(cx, cy) = c;
    }
    bool empty() const {
        for (const Rgba& p : px)
            if (p.a != 0) return false;
        return true;
    }
};

// Copies the opaque pixels of `src` onto `dst` with its top-left corner at (dx, dy), optionally
// mirrored; pixels falling outside `dst` are dropped.
void blit(Picture& dst, const Picture& src, int dx, int dy, bool flipH = false, bool flipV = false,
          int scale = 1);

// Writes a PNG; false on failure.
bool savePng(const Picture& pic, const std::string& path);

}  // namespace art
