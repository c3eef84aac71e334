/*
 * Holds the steps screens share for loading the sheet, drawing, and freeing what they loaded. The
 * direct OpenGL calls are guarded by hasWindow(), so they are skipped when there is no window.
 */
#include "screens/ScreenKit.h"

#include <SFML/OpenGL.hpp>
#include <algorithm>

#include "app/Engine.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "world/TileManager.h"

GLtexture* loadSheet(Engine* engine, TILEMANAGER* tiles) {
  GLtexture* sheet = ResourceManager::loadTexture("8bitquor.png");
  tiles->setTextureDimensions(sheet->getWidth(), sheet->getHeight());
  engine->setTileManager(tiles);
  return sheet;
}

void freeTexture(GLtexture*& texture) {
  if (!texture) return;
  texture->release();
  delete texture;
  // With the pointer nulled, a second call does nothing.
  texture = nullptr;
}

void setClearColor(float r, float g, float b, float a) {
  if (hasWindow()) glClearColor(r, g, b, a);
}

void clearFrame() {
  if (hasWindow()) glClear(GL_COLOR_BUFFER_BIT);
}

void bindTexture(GLtexture* texture) {
  if (hasWindow() && texture) glBindTexture(GL_TEXTURE_2D, texture->getTexture());
}

void renderSprite(Sprite* sprite, float x, float y, int color) {
  // The cast through int drops the fraction, 10.7 becoming 10, so sprites sit on whole units.
  sprite->setPosition(static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y)));
  sprite->setColorFromPointer(COLORSTRUCT::colorData(static_cast<char>(color)));
  sprite->draw();
}

namespace {
template <class Registry, class Object>
bool isRegistered(const Registry& registry, Object* object) {
  return std::find(registry.begin(), registry.end(), object) != registry.end();
}
}  // namespace

void dropIfUnregistered(BGM*& track) {
  // A registered track is left alone, pointer included: deleting it here would leave its registry
  // with a dangling entry.
  if (track && !isRegistered(BGM::staticLoadedPointers, track)) {
    delete track;
    track = nullptr;
  }
}

void dropIfUnregistered(BufferedSound*& sound) {
  if (sound && !isRegistered(BufferedSound::staticLoadedSoundPointers, sound)) {
    delete sound;
    sound = nullptr;
  }
}

HeroFrameOffsets heroFrameOffsets(int graphicsMode) {
  HeroFrameOffsets offsets;
  // Modes 0 and 1 give (0, 0), mode 2 gives (16, 0), mode 3 (16, 2) and mode 4 (16, 4).
  offsets.ox = graphicsMode > 1 ? 16 : 0;
  offsets.oy = graphicsMode == 3 ? 2 : graphicsMode == 4 ? 4 : 0;
  return offsets;
}
