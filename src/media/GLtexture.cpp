/*
 * Decodes a picture and, when there is a window, uploads it, so that size and pixels are available
 * in headless runs too. The loaded flag makes repeated loads do nothing. To upload again, for
 * instance after a new window has opened, call release first and then load.
 */
#include "media/GLtexture.h"

#include <cstdio>

#include <SFML/OpenGL.hpp>

namespace {
bool windowPresent = false;
}

bool hasWindow() { return windowPresent; }
void setHasWindow(bool present) { windowPresent = present; }

GLtexture::GLtexture(const std::string& path)
    : textureName(0), width(0), height(0), loaded(false), decoded(false) {
    load(path);
}

void GLtexture::load(const std::string& path) {
    if (loaded) return;
    // Set before the file is read, so a failed load also counts: the file is not tried again until
    // release clears the flag.
    loaded = true;
    if (!image.loadFromFile(path)) {
        std::printf("Error loading file: %s\n", path.c_str());
        return;
    }
    decoded = true;
    image.flipVertically();
    width = image.getSize().x;
    height = image.getSize().y;
    if (!hasWindow()) return;
    GLuint name = 0;
    glGenTextures(1, &name);
    textureName = name;
    glBindTexture(GL_TEXTURE_2D, textureName);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.getPixelsPtr());
    // Nearest filtering needs no mipmaps; with OpenGL's default minifying filter a texture without
    // them would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GLtexture::release() {
    if (!loaded) return;
    if (textureName != 0 && hasWindow()) {
        GLuint name = textureName;
        glDeleteTextures(1, &name);
    }
    textureName = 0;
    loaded = false;
}

unsigned int GLtexture::getTexture() { return textureName; }
unsigned int GLtexture::getWidth() { return width; }
unsigned int GLtexture::getHeight() { return height; }
bool GLtexture::hasImage() const { return decoded; }
const sf::Image& GLtexture::getImage() const { return image; }
