#pragma once
// The font of the program's own boxes (About box, dialogs): DejaVu Sans from the resources.
namespace sf { class Font; }

// Null when the font file cannot be read; callers then draw their boxes without text.
const sf::Font* dialogFont();
