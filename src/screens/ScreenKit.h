#pragma once
// Small drawing and loading steps that every menu and story screen shares.
#include <string>

class BGM;
class BufferedSound;
class Engine;
class GLtexture;
class Sprite;
class TILEMANAGER;

// Palette indices used by the screens.
namespace pal {
constexpr int Black = 0, DarkRed = 1, Red = 2, Pink = 3, Tan = 4, Green = 5, Lime = 6, Cyan = 7,
              DarkBlue = 8, Violet = 9, Blue = 10, Gray = 11, DarkGray = 12, Orange = 13,
              Yellow = 14, White = 15;
}

// Loads the picture sheet "8bitquor.png", gives the tile manager its size and makes the tile
// manager the engine's.
GLtexture* loadSheet(Engine* engine, TILEMANAGER* tiles);
// Releases the texture's OpenGL name, deletes it and nulls the pointer.
void freeTexture(GLtexture*& texture);

// Frame steps that need a drawing context; they do nothing without a window.
void setClearColor(float r, float g, float b, float a);
void clearFrame();
void bindTexture(GLtexture* texture);

// Moves the sprite to (int x, int y), tints it with a palette entry and draws it.
void renderSprite(Sprite* sprite, float x, float y, int color);

// Tracks and effects that failed to load never reach their registries, so clearing a loading id
// cannot free them; these delete such an object (and null the pointer) and leave loaded ones to
// the registry.
void dropIfUnregistered(BGM*& track);
void dropIfUnregistered(BufferedSound*& sound);

// The hero's sheet frame offsets for a video mode: ox for frame A (frame B is ox + 1) and oy.
struct HeroFrameOffsets {
  int ox;
  int oy;
};
HeroFrameOffsets heroFrameOffsets(int graphicsMode);
