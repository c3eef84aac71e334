#include "world/WorldGeometry.h"

#include <cmath>

namespace {

// Chunk index along one axis, held to -1 ... 1024: both ends lie outside the view plane, and no
// conversion to int overflows.
int chunkIndex(float v, int chunkSize) {
    if (!std::isfinite(v)) return -1;
    const double c = std::floor(static_cast<double>(v) / chunkSize);
    if (c < -1.0) return -1;
    if (c > 1024.0) return 1024;
    return static_cast<int>(c);
}

}  // namespace

sf::Vector2i viewCellAt(float px, float py) { return {chunkIndex(px, VIEW_WIDTH), chunkIndex(py, VIEW_HEIGHT)}; }
