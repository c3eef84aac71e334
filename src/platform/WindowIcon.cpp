/*
 * Reads the icon picture on the first call only and keeps it for later windows; a load that fails
 * is not tried again.
 */
#include "platform/WindowIcon.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Window/Window.hpp>

#include "media/ResourceManager.h"

void applyWindowIcon(sf::Window& window) {
    static sf::Image icon;
    static bool tried = false, loaded = false;
    if (!tried) {
        tried = true;
        loaded = icon.loadFromFile(ResourceManager::getFileFromResourceName("hicolor/64x64/apps/quorvant.png"));
    }
    if (loaded) window.setIcon(icon.getSize().x, icon.getSize().y, icon.getPixelsPtr());
}
