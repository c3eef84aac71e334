#include "platform/DialogFont.h"

#include <SFML/Graphics/Font.hpp>

#include "media/ResourceManager.h"

const sf::Font* dialogFont() {
    static sf::Font font;
    static bool tried = false;
    static bool loaded = false;
    if (!tried) {
        tried = true;
        loaded = font.loadFromFile(ResourceManager::getFileFromResourceName("DejaVuSans.ttf"));
    }
    return loaded ? &font : nullptr;
}
