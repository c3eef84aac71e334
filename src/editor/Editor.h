#pragma once
// Stand-in for the world editor until it lands: leaving it at once returns to the main menu.
namespace sf { class RenderWindow; }

class Editor {
public:
    Editor();
    void start(sf::RenderWindow& window);
    void update();
    void end();
};
