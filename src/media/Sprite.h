#pragma once
// The game's own sprite: one textured, tinted rectangle in logical units, drawn with OpenGL
// vertex arrays. Every sprite registers itself under the current loading id so that a screen
// frees all of its sprites with one call.
#include <vector>

class Engine;
class GLtexture;

class Sprite {
public:
    Sprite(Engine* engine, GLtexture* texture, int width, int height, double u, double v,
           double w, double h);

    void setPosition(float x, float y);
    void setX(float x);
    void setY(float y);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    void setSize(float w, float h);
    void setSubRect(float u, float v, float w, float h);
    void setHFlip(bool flip);
    void setVFlip(bool flip);
    void setColorFromPointer(unsigned char* color);

    float getX();
    float getY();
    float getWidth();
    float getHeight();
    float getScaleX();
    float getScaleY();
    float getU();
    float getV();
    float getW();
    float getH();
    bool getHFlip();
    bool getVFlip();
    GLtexture* getTexture();
    unsigned char* getColor();
    // Device-space corners (top left, top right, bottom left, bottom right), 2 floats each.
    const float* getVertices() const;
    const float* getTexCoords() const;

    // Draws with the texture the caller has bound; nothing without a window.
    void draw();

    static void staticSetSpriteLoadingID(int id);
    static void staticClearAllSpritesWithID(int id);
    // Takes this sprite out of the registry without deleting it.
    void removeFromSemiAutomaticMemory();

    static std::vector<Sprite*> staticLoadedSpritePointers;
    static std::vector<int> staticLoadedSpriteIDs;
    static int staticSpriteID;

private:
    void updateVertices();
    void updateTexCoords();

    float scaleX, scaleY;
    float x, y;
    float width, height;
    float u, v, w, h;
    GLtexture* texture;
    float vertices[8];
    float texCoords[8];
    unsigned char* color;
    Engine* engine;
    bool hFlip, vFlip;
};
