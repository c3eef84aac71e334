#include "platform/DialogFont.h"

#include <SFML/Graphics/Font.hpp>

#include "media/ResourceManager.h"

namespace {
// Where fonts-dejavu-core keeps the font; used when the resources carry no copy of their own
// (an install that relies on the system's font).
const char* const SYSTEM_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}  // namespace

const sf::Font* dialogFont() {
    static sf::Font font;
    static bool tried = false;
    static bool loaded = false;
    if (!tried) {
        tried = true;
        loaded = font.loadFromFile(ResourceManager::getFileFromResourceName("DejaVuSans.ttf")) ||
                 font.loadFromFile(SYSTEM_FONT);
    }
    return loaded ? &font : nullptr;
}
