/*
 * Turns a rectangle in logical units into the corner and texture coordinates that OpenGL draws.
 * The setters recompute the array they affect at once, so draw only passes finished arrays on. The
 * constructor puts each sprite into two parallel lists together with the loading id of that
 * moment; clearing by id deletes the sprites, so those still registered must have been made with
 * new.
 */
#include "media/Sprite.h"

#include <utility>

#include <SFML/OpenGL.hpp>

#include "app/Engine.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/Registry.h"

std::vector<Sprite*> Sprite::staticLoadedSpritePointers;
std::vector<int> Sprite::staticLoadedSpriteIDs;
int Sprite::staticSpriteID = 0;

Sprite::Sprite(Engine* engine, GLtexture* texture, int width, int height, double u, double v,
               double w, double h)
    : scaleX(1), scaleY(1), x(0), y(0), width(static_cast<float>(width)),
      height(static_cast<float>(height)), u(static_cast<float>(u)), v(static_cast<float>(v)),
      w(static_cast<float>(w)), h(static_cast<float>(h)), texture(texture),
      color(COLORSTRUCT::data[15]), engine(engine), hFlip(false), vFlip(false) {
    updateVertices();
    updateTexCoords();
    staticLoadedSpritePointers.push_back(this);
    staticLoadedSpriteIDs.push_back(staticSpriteID);
}

// Maps logical units, with y growing downwards, to device space from -1 to 1, with y growing
// upwards. With the fallback fractions, x 90 gives 90/180 - 1 = -0.5 and y 54 gives 1 - 54/108 =
// 0.5. The engine's fractions are read on each call, so a change in them reaches a sprite at its
// next move, scaling or resizing.
void Sprite::updateVertices() {
    float fx = engine ? engine->getScreenXfraction() : 1.0f / 180.0f;
    float fy = engine ? engine->getScreenYfraction() : 1.0f / 108.0f;
    float left = x * fx - 1.0f;
    float top = 1.0f - y * fy;
    float right = left + width * scaleX * fx;
    float bottom = top - height * scaleY * fy;
    const float corners[8] = {left, top, right, top, left, bottom, right, bottom};
    for (int i = 0; i < 8; ++i) vertices[i] = corners[i];
}

void Sprite::updateTexCoords() {
    // A texture that failed to load has no size: keep the coordinates at zero.
    float tw = texture ? static_cast<float>(texture->getWidth()) : 0.0f;
    float th = texture ? static_cast<float>(texture->getHeight()) : 0.0f;
    float sLeft = 0, sRight = 0, tTop = 0, tBottom = 0;
    if (tw > 0 && th > 0) {
        sLeft = u / tw;
        sRight = (u + w) / tw;
        // v counts down from the picture's top, but the image is stored upside down, hence the
        // subtraction from 1. In a texture 128 high, v 0 and h 32 give tTop 1 and tBottom 0.75.
        tTop = 1.0f - v / th;
        tBottom = 1.0f - (v + h) / th;
    }
    if (hFlip) std::swap(sLeft, sRight);
    if (vFlip) std::swap(tTop, tBottom);
    const float coords[8] = {sLeft, tTop, sRight, tTop, sLeft, tBottom, sRight, tBottom};
    for (int i = 0; i < 8; ++i) texCoords[i] = coords[i];
}

void Sprite::setPosition(float nx, float ny) { x = nx; y = ny; updateVertices(); }
void Sprite::setX(float nx) { x = nx; updateVertices(); }
void Sprite::setY(float ny) { y = ny; updateVertices(); }
void Sprite::setScale(float sx, float sy) { scaleX = sx; scaleY = sy; updateVertices(); }
void Sprite::setScaleX(float sx) { scaleX = sx; updateVertices(); }
void Sprite::setScaleY(float sy) { scaleY = sy; updateVertices(); }
void Sprite::setSize(float nw, float nh) { width = nw; height = nh; updateVertices(); }
void Sprite::setSubRect(float nu, float nv, float nw, float nh) {
    u = nu; v = nv; w = nw; h = nh;
    updateTexCoords();
}
void Sprite::setHFlip(bool flip) { hFlip = flip; updateTexCoords(); }
void Sprite::setVFlip(bool flip) { vFlip = flip; updateTexCoords(); }
// Only the pointer is kept. It must lead to 16 bytes, RGBA for each of four vertices, that outlive
// their use by draw.
void Sprite::setColorFromPointer(unsigned char* c) { color = c; }

float Sprite::getX() { return x; }
float Sprite::getY() { return y; }
float Sprite::getWidth() { return width; }
float Sprite::getHeight() { return height; }
float Sprite::getScaleX() { return scaleX; }
float Sprite::getScaleY() { return scaleY; }
float Sprite::getU() { return u; }
float Sprite::getV() { return v; }
float Sprite::getW() { return w; }
float Sprite::getH() { return h; }
bool Sprite::getHFlip() { return hFlip; }
bool Sprite::getVFlip() { return vFlip; }
GLtexture* Sprite::getTexture() { return texture; }
unsigned char* Sprite::getColor() { return color; }
const float* Sprite::getVertices() const { return vertices; }
const float* Sprite::getTexCoords() const { return texCoords; }

void Sprite::draw() {
    if (!hasWindow() || color == nullptr) return;
    // The caller must have enabled the vertex, texture coordinate and colour arrays. The corner
    // order makes a strip of two triangles: top left, top right, bottom left, then top right,
    // bottom left, bottom right.
    glVertexPointer(2, GL_FLOAT, 0, vertices);
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords);
    glColorPointer(4, GL_UNSIGNED_BYTE, 0, color);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void Sprite::staticSetSpriteLoadingID(int id) { staticSpriteID = id; }

void Sprite::staticClearAllSpritesWithID(int id) {
    clearRegisteredWithID(staticLoadedSpritePointers, staticLoadedSpriteIDs, id);
}

// Needed before a registered sprite is deleted by other means: no destructor takes the pointer
// out, and a later clear would delete it again.
void Sprite::removeFromSemiAutomaticMemory() {
    for (size_t i = 0; i < staticLoadedSpritePointers.size(); ++i) {
        if (staticLoadedSpritePointers[i] == this) {
            staticLoadedSpritePointers.erase(staticLoadedSpritePointers.begin() + i);
            staticLoadedSpriteIDs.erase(staticLoadedSpriteIDs.begin() + i);
            return;
        }
    }
}
