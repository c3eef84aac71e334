#include "Generators.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

bool num(const GenParams& p, const std::string& key, double def, double lo, double hi, double& out,
         std::string& err) {
    auto it = p.find(key);
    if (it == p.end()) {
        out = def;
        return true;
    }
    try {
        size_t used = 0;
        out = std::stod(it->second, &used);
        if (used != it->second.size()) throw 0;
    } catch (...) {
        err = "parameter " + key + " is not a number";
        return false;
    }
    if (out < lo || out > hi) {
        err = "parameter " + key + " out of range";
        return false;
    }
    return true;
}

Rgba grey(int v, int a = 255) {
    uint8_t g = uint8_t(std::clamp(v, 0, 255));
    return Rgba{g, g, g, uint8_t(std::clamp(a, 0, 255))};
}

// Smooth value noise in [0, 1) on a lattice of `cell` pixels, the same for a given seed everywhere.
double valueNoise(unsigned seed, double x, double y, double cell) {
    auto lattice = [seed](int ix, int iy) {
        unsigned h = unsigned(ix) * 374761393u + unsigned(iy) * 668265263u + seed * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
    };
    double fx = x / cell, fy = y / cell;
    int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    double tx = fx - ix, ty = fy - iy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    double a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

// Scattered stars: mostly single dim pixels, some brighter, a few four-pointed twinkles kept away
// from the left and right edges so that the layer tiles side by side without cut stars.
// Parameters: seed, count (single stars), big (twinkles), dim (1: no bright single stars).
bool genStars(const GenParams& p, Picture& pic, std::string& err) {
    double seed, count, big, dim;
    if (!num(p, "seed", 1, 0, 1e6, seed, err) || !num(p, "count", 60, 0, 5000, count, err) ||
        !num(p, "big", 4, 0, 500, big, err) || !num(p, "dim", 0, 0, 1, dim, err))
        return false;
    const int shadeCount = dim > 0 ? 4 : 6;  // a dim layer (far away) has no bright stars
    Rng rng{unsigned(seed)};
    for (int i = 0; i < int(count); ++i) {
        int x = rng.below(pic.w), y = rng.below(pic.h);
        static const int shades[] = {102, 102, 153, 153, 204, 255};
        pic.set(x, y, grey(shades[rng.below(shadeCount)]));
    }
    for (int i = 0; i < int(big); ++i) {
        int x = 3 + rng.below(std::max(1, pic.w - 6)), y = 3 + rng.below(std::max(1, pic.h - 6));
        pic.set(x, y, grey(255));
        for (int d = 1; d <= 2; ++d) {
            int s = d == 1 ? 204 : 102;
            pic.set(x - d, y, grey(s));
            pic.set(x + d, y, grey(s));
            pic.set(x, y - d, grey(s));
            pic.set(x, y + d, grey(s));
        }
    }
    return true;
}

// One picture of a blast: phase 0 a hot core with spikes, 1 a full fireball with a ragged rim,
// 2 a thinning ring of smoke puffs. Drawn in grey levels for the game's yellow tint.
bool genExplosion(const GenParams& p, Picture& pic, std::string& err) {
    double phase, seed;
    if (!num(p, "phase", 0, 0, 2, phase, err) || !num(p, "seed", 7, 0, 1e6, seed, err)) return false;
    const double cx = (pic.w - 1) / 2.0, cy = (pic.h - 1) / 2.0, rmax = std::min(pic.w, pic.h) / 2.0;
    const int ph = int(phase);
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            double dx = x - cx, dy = y - cy;
            double d = std::sqrt(dx * dx + dy * dy) / rmax;  // 0 centre, 1 edge
            double ang = std::atan2(dy, dx);
            double n = valueNoise(unsigned(seed), x, y, 4.0);
            double spikes = 0.5 + 0.5 * std::cos(ang * 7 + seed);
            int v = -1;
            if (ph == 0) {
                double r = 0.35 + 0.35 * spikes * spikes + 0.1 * n;
                if (d < 0.18 + 0.05 * n) v = 255;
                else if (d < r * 0.6) v = 204;
                else if (d < r) v = (n > 0.45) ? 153 : -1;
            } else if (ph == 1) {
                double r = 0.78 + 0.18 * (n - 0.5) + 0.08 * spikes;
                if (d < 0.3 + 0.15 * n) v = 255;
                else if (d < 0.55 + 0.15 * n) v = 204;
                else if (d < r) v = (n > 0.3) ? 153 : 102;
            } else {
                double ring = std::abs(d - 0.7);
                double puff = valueNoise(unsigned(seed) + 11, x, y, 5.0);
                if (ring < 0.22 * puff + 0.03) v = puff > 0.6 ? 153 : 102;
                if (d < 0.25 && n > 0.72) v = 102;
            }
            if (v >= 0) pic.at(x, y) = grey(v);
        }
    }
    return true;
}

// The picture laid over every frame: faint dark scanlines on every other row and a soft vignette
// that darkens only the outer corners. The shown area starts at column `left`.
bool genOverlay(const GenParams& p, Picture& pic, std::string& err) {
    double scan, vignette, left, width;
    if (!num(p, "scan", 28, 0, 255, scan, err) || !num(p, "vignette", 96, 0, 255, vignette, err) ||
        !num(p, "left", 60, 0, 4096, left, err) || !num(p, "width", 360, 1, 4096, width, err))
        return false;
    const double cx = left + width / 2.0, cy = pic.h / 2.0;
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            double nx = (x + 0.5 - cx) / (width / 2.0), ny = (y + 0.5 - cy) / (pic.h / 2.0);
            double r = std::sqrt(nx * nx * 0.8 + ny * ny * 0.6);
            double v = std::clamp((r - 0.7) / 0.45, 0.0, 1.0);
            double a = vignette * v * v + ((y % 2) ? scan : 0.0);
            pic.at(x, y) = Rgba{0, 0, 0, uint8_t(std::clamp(int(std::lround(a)), 0, 255))};
        }
    }
    return true;
}

struct Generator {
    const char* name;
    bool (*fn)(const GenParams&, Picture&, std::string&);
};

const Generator kGenerators[] = {
    {"stars", genStars},
    {"explosion", genExplosion},
    {"overlay", genOverlay},
};

}  // namespace

bool runGenerator(const std::string& kind, const GenParams& params, Picture& pic, std::string& error) {
    for (const Generator& g : kGenerators)
        if (kind == g.name) return g.fn(params, pic, error);
    error = "unknown generator '" + kind + "'";
    return false;
}

}  // namespace art
