/*
 * Copies pictures onto one another pixel by pixel and hands finished ones to SFML to be encoded as
 * image files.
 */
#include "Picture.h"

#include <SFML/Graphics/Image.hpp>

namespace art {

void blit(Picture& dst, const Picture& src, int dx, int dy, bool flipH, bool flipV, int scale) {
    for (int y = 0; y < src.h; ++y) {
        for (int x = 0; x < src.w; ++x) {
            const Rgba& p = src.at(flipH ? src.w - 1 - x : x, flipV ? src.h - 1 - y : y);
            // Any other alpha replaces the target pixel outright, alpha included; nothing is
            // blended.
            if (p.a == 0) continue;
            // With scale 3 and dx 10, source column 2 fills target columns 16 to 18; a scale below
            // 1 draws nothing.
            for (int sy = 0; sy < scale; ++sy)
                for (int sx = 0; sx < scale; ++sx) dst.set(dx + x * scale + sx, dy + y * scale + sy, p);
        }
    }
}

bool savePng(const Picture& pic, const std::string& path) {
    sf::Image img;
    img.create(unsigned(pic.w), unsigned(pic.h), sf::Color::Transparent);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& p = pic.at(x, y);
            // Fully transparent pixels are stored as transparent black so equal pictures give equal bytes.
            img.setPixel(unsigned(x), unsigned(y),
                         p.a ? sf::Color(p.r, p.g, p.b, p.a) : sf::Color::Transparent);
        }
    return img.saveToFile(path);
}

}  // namespace art
