/*
 * Shows a logo that widens from its left edge on a white background, then hands over to the story
 * screen. One frame counter drives it all: run reads it, raises it by one and passes it to reveal,
 * which asks startupRevealWidth for the new width. The media loaded in start share one loading ID,
 * by which end clears them.
 */
#include "screens/scStartup.h"

#include "app/Engine.h"
#include "app/Game.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/ScreenKit.h"
#include "screens/scStory.h"

BGM* bgmStartup = nullptr;

namespace {

constexpr int kStartupLoadingID = 97;
constexpr int kLogoHeight = 16;

// The first steps of the reveal: at frame n the logo shows `width` source pixels.
struct RevealStep {
  int frame;
  int width;
};
constexpr RevealStep kRevealSteps[] = {{30, 9}, {33, 13}, {35, 17}, {38, 21}};
// From here the logo widens smoothly until it is whole.
constexpr int kSweepFirst = 53;
constexpr int kSweepLast = 65;

}  // namespace

int startupRevealWidth(int n) {
  for (const RevealStep& step : kRevealSteps) {
    if (step.frame == n) return step.width;
  }
  // At n = 53 this gives 0 + 25 = 25, the next step of 4 after 21; at n = 65 it gives 123 + 25 =
  // 148.
  if (n >= kSweepFirst && n <= kSweepLast) {
    const int b = static_cast<int>(static_cast<float>(n - kSweepFirst) / 11.862001f * 122.0f);
    return b + 25;
  }
  return 0;
}

scStartup::scStartup(Game* game) : cScreen(game) {}

void scStartup::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(16, 16);
  Sprite::staticSetSpriteLoadingID(kStartupLoadingID);
  BufferedSound::staticSetSoundLoadingID(kStartupLoadingID);
  BGM::staticSetLoadingID(kStartupLoadingID);
  logo = ResourceManager::loadTexture("glimmerfax.png");
  logoSprite = engine->createSprite(logo, 2, 32, 0, 0, 1, kLogoHeight);
  revealWidth = 1;
  bgmStartup = ResourceManager::loadMusic("bgm_startup");
  engine->setTileManager(&tiles);
  frame = 0;
  setClearColor(1, 1, 1, 1);
  musicDelay = 15;
}

void scStartup::run() {
  clearFrame();
  bindTexture(logo);
  const int c = frame;
  // c is the count before this frame is added, so the music starts on the 16th call of run.
  if (c == musicDelay) game->playMusic(bgmStartup);
  if (c == STORY_FRAME) game->setCurrentScreen(new scStory(game));
  frame = c + 1;
  reveal(frame);
  renderSprite(logoSprite, 28, 92, pal::White);
  game->drawOverlay();
}

void scStartup::reveal(int n) {
  const int width = startupRevealWidth(n);
  // Zero means no change: the logo keeps its last width, as between frames 38 and 53.
  if (width == 0) return;
  revealWidth = width;
  logoSprite->setSubRect(0, 0, width, kLogoHeight);
  logoSprite->setSize(2 * width, 32);
}

void scStartup::end() {
  setClearColor(0, 0, 0, 1);
  dropIfUnregistered(bgmStartup);
  Sprite::staticClearAllSpritesWithID(kStartupLoadingID);
  BufferedSound::staticClearAllSoundsWithID(kStartupLoadingID);
  BGM::staticClearAllWithID(kStartupLoadingID);
  bgmStartup = nullptr;
  freeTexture(logo);
}

void scStartup::onContextLoss() { setClearColor(1, 1, 1, 1); }

std::string scStartup::traceExtra() { return "\"startupFrame\": " + std::to_string(frame); }
