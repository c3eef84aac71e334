#pragma once
// The application icon on the game's and the editor's windows (the desktop shows it in the task
// bar and the window switcher).
namespace sf { class Window; }

// Sets the icon read from the resources on `window`; without the picture the window keeps the
// desktop's default icon.
void applyWindowIcon(sf::Window& window);
