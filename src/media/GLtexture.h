#pragma once
// A picture loaded from a file and uploaded as one OpenGL texture. The decoded image is kept in
// memory, upside down (its first row is the picture's bottom row), as OpenGL expects.
#include <string>

#include <SFML/Graphics/Image.hpp>

// False in headless runs (and before the window opens): every OpenGL call is skipped then.
bool hasWindow();
// Set by the engine when it opens or loses its window.
void setHasWindow(bool present);

class GLtexture {
public:
    explicit GLtexture(const std::string& path);

    void load(const std::string& path);
    void release();

    unsigned int getTexture();
    unsigned int getWidth();
    unsigned int getHeight();
    // Whether a picture was decoded (false after a failed load).
    bool hasImage() const;
    const sf::Image& getImage() const;

private:
    unsigned int textureName;
    unsigned int width;
    unsigned int height;
    bool loaded;
    sf::Image image;
    bool decoded;
};
