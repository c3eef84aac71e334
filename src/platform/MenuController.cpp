/*
 * Handles the menu keys and draws the About box over a darkened still of the game. about() just
 * raises a flag; the game runs on until drawOverFrame has copied a finished frame, and from then
 * on gameRuns is false and the copy serves as backdrop. The next key press clears both flags,
 * which lets the game continue.
 */
#include "platform/MenuController.h"

#include <cstdio>

#include <SFML/Graphics.hpp>

#include "app/PCmain.h"
#include "platform/DialogFont.h"
#include "platform/Opener.h"

MenuController::MenuController() : window(nullptr), shown(false), captured(false) {}
// Defined here because the header only forward-declares sf::Texture, and unique_ptr needs the
// complete type to delete it.
MenuController::~MenuController() {}

void MenuController::initWithWindow(sf::RenderWindow* w) { window = w; }

const char* MenuController::websiteAddress() { return "https://quorvant.example.org/"; }

std::string MenuController::aboutText() {
    return std::string("Quorvant\nVersion ") + QV_VERSION +
           "\n\nA platform game with a built-in world editor.\n"
           "Free software under the MIT licence.\n\n" +
           websiteAddress() + "\n\nW: open the web site    any other key: close";
}

bool MenuController::handleKeyPress(const sf::Event::KeyEvent& key) {
    // Tested first, so while the box is up Ctrl+Q merely closes it, and W closes it too after
    // opening the site.
    if (shown) {
        if (key.code == sf::Keyboard::W) website();
        shown = false;
        captured = false;
        return true;
    }
    if (key.control && key.code == sf::Keyboard::Q) {
        quit();
        return true;
    }
    if (key.code == sf::Keyboard::F1) {
        about();
        return true;
    }
    return false;
}

void MenuController::quit() { closeApp(); }

void MenuController::about() {
    if (!window) return;
    shown = true;
    captured = false;
}

void MenuController::website() {
    if (!openWithDesktop(websiteAddress())) std::printf("Could not start xdg-open\n");
}

bool MenuController::aboutShown() const { return shown; }
bool MenuController::gameRuns() const { return !(shown && captured); }

void MenuController::drawOverFrame() {
    if (!shown || !window) return;
    sf::Vector2u size = window->getSize();
    if (!captured) {
        // The game's last frame stays behind the box while it is shown.
        if (!frozenFrame) frozenFrame.reset(new sf::Texture());
        if (frozenFrame->getSize() != size) frozenFrame->create(size.x, size.y);
        // Copied once per showing and before the box is drawn; a later copy would contain the box
        // and be darkened again.
        frozenFrame->update(*window);
        captured = true;
    }
    window->pushGLStates();
    window->setView(sf::View(sf::FloatRect(0, 0, size.x, size.y)));
    sf::Sprite frame(*frozenFrame);
    frame.setColor(sf::Color(110, 110, 110));
    window->draw(frame);

    // In an 800 by 600 window the box is 560 by 420 with its corner at (120, 90).
    sf::RectangleShape box(sf::Vector2f(size.x * 0.7f, size.y * 0.7f));
    box.setPosition(size.x * 0.15f, size.y * 0.15f);
    box.setFillColor(sf::Color(16, 16, 48, 235));
    box.setOutlineColor(sf::Color::White);
    box.setOutlineThickness(2);
    window->draw(box);

    if (const sf::Font* font = dialogFont()) {
        sf::Text text(aboutText(), *font, 16);
        text.setPosition(size.x * 0.15f + 20, size.y * 0.15f + 16);
        text.setFillColor(sf::Color::White);
        window->draw(text);
    }
    window->popGLStates();
}
