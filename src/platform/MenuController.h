#pragma once
// The application menu on Linux, as keys of the game window: Ctrl+Q quits, F1 shows the About
// box over the current screen. While the box is shown the game stands still; W opens the
// maker's web address in the desktop's browser, any other key dismisses the box.
#include <memory>
#include <string>

#include <SFML/Window/Event.hpp>

namespace sf {
class RenderWindow;
class Texture;
}

class MenuController {
public:
    MenuController();
    ~MenuController();

    void initWithWindow(sf::RenderWindow* window);

    // Offers one key press of the game state. True when the menu took it (the loop then ignores
    // it): Ctrl+Q, F1, and every key while the About box is shown.
    bool handleKeyPress(const sf::Event::KeyEvent& key);

    void quit();
    void about();
    void website();

    bool aboutShown() const;
    // Whether the game's frame should run: false while the box is up over a captured frame.
    bool gameRuns() const;
    // After the game's frame (if any) and before display: draws the box.
    void drawOverFrame();

    static std::string aboutText();
    static const char* websiteAddress();

private:
    sf::RenderWindow* window;
    bool shown;
    bool captured;
    std::unique_ptr<sf::Texture> frozenFrame;
};
