/*
 * Draws the landing scene, fades in the name, blinks the prompt and decides which screen comes
 * next. Each frame draws first, then counts down to the startup screen and looks for a fresh press
 * of the menu button. The name and the prompt share letterTimer: drawName raises it once a frame,
 * and drawPrompt, called after it, reads the raised value.
 */
#include "screens/scTitle.h"

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/ScreenKit.h"
#include "screens/scMenu.h"
#include "screens/scStartup.h"

BGM* bgmTitle = nullptr;

namespace {

constexpr int kTitleLoadingID = 75;
constexpr int kKeyX = 23;
const char* const kName = "QUORVANT";
constexpr int kNameLength = 8;

// Colour of letter k of the name at letter timer t: it fades in over three frames.
int letterColor(int t, int k) {
  // Letter k is white from t = k + 3, so the letters follow one frame apart and the last, k = 7,
  // is white at t = 10.
  if (t <= k) return pal::Black;
  if (t == k + 1) return pal::DarkGray;
  if (t == k + 2) return pal::Gray;
  return pal::White;
}

struct Placement {
  float x;
  float y;
};
constexpr Placement kStar1[] = {{120, 72}, {240, 72}, {96, 144}};

}  // namespace

int titleCountdownFrames(int musicMilliseconds) {
  // At 30 frames a second, 10000 milliseconds give 300 + 15 = 315 frames; a length of 0 leaves
  // just 15.
  return static_cast<int>(musicMilliseconds / 1000.0 * 30 + 15);
}

bool titlePromptShown(int letterTimer, int keyAction) {
  // The integer division shows the prompt for timers 9 to 27, hides it for 28 to 47 and shows it
  // again from 48.
  return letterTimer >= 9 && ((letterTimer - 8) / 20) % 2 == 0 && keyAction == kKeyX;
}

scTitle::scTitle(Game* game) : cScreen(game) {}

void scTitle::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(24, 24);
  Sprite::staticSetSpriteLoadingID(kTitleLoadingID);
  BufferedSound::staticSetSoundLoadingID(kTitleLoadingID);
  BGM::staticSetLoadingID(kTitleLoadingID);
  bgmTitle = ResourceManager::loadMusic("bgm_title");
  sheet = loadSheet(engine, &tiles);

  // The small font is built with tiles of 16, so the size must go back to 24 before the scene and
  // the large font are made.
  engine->setDefaultTileSize(16, 16);
  smallFont.build(engine, sheet, 40);

  engine->setDefaultTileSize(24, 24);
  tiles.genTile(1, 2, 0);
  tiles.genTile(2, 0, 2);
  tiles.genTile(12, 0, 0, 2, 2);
  tiles.genTile(43, 10, 5);
  tiles.genTile(44, 11, 5);
  tiles.genTile(45, 12, 5);
  star1 = engine->createSpriteFromTile(sheet, 43, 0, 0);
  star2 = engine->createSpriteFromTile(sheet, 44, 0, 0);
  star3 = engine->createSpriteFromTile(sheet, 45, 0, 0);
  ground = engine->createSpriteFromTile(sheet, 2, 0, 0);
  lander = engine->createSpriteFromTile(sheet, 12, 0, 0);
  const HeroFrameOffsets hero = heroFrameOffsets(GAMEOPTIONSSTRUCT::graphicsMode);
  heroA = engine->createSpriteFromTile(sheet, 1, hero.ox, hero.oy);
  heroB = engine->createSpriteFromTile(sheet, 1, hero.ox + 1, hero.oy);
  largeFont.build(engine, sheet, 40);

  letterTimer = 0;
  heroCounter = 0;
  countdown = titleCountdownFrames(bgmTitle ? bgmTitle->length() : 0);
  game->playMusic(bgmTitle);
  // Starting from the button's present state keeps a press still held from the story from opening
  // the menu; run needs to see the button up first.
  lastMenuButton = game->detectInputMenuButton();
}

void scTitle::run() {
  smallFont.clearLog();
  largeFont.clearLog();
  clearFrame();
  bindTexture(sheet);
  drawHero();
  drawScene();
  drawName();
  drawPrompt();

  if (--countdown == 0) game->setCurrentScreen(new scStartup(game));
  const bool menuButton = game->detectInputMenuButton();
  if (menuButton && !lastMenuButton) game->setCurrentScreen(new scMenu(game));

  game->drawOverlay();
  lastMenuButton = menuButton;
}

void scTitle::drawHero() {
  const int mode = GAMEOPTIONSSTRUCT::graphicsMode;
  // In mode 4 a cycle takes 5 frames: heroA at 0, 4 and 8, heroB at 12 and 16. Mode 2 holds heroA
  // throughout.
  heroCounter += (mode == 2 || mode == 4) ? 4 : 1;
  if (heroCounter >= 20) heroCounter -= 20;
  Sprite* frame = (mode == 2 || heroCounter < 10) ? heroA : heroB;
  renderSprite(frame, 168, 168, mode > 1 ? pal::White : pal::Cyan);
}

// These places match the last picture of the story's fall, so a change to one scene needs the same
// change in the other.
void scTitle::drawScene() {
  for (int i = 0; i < 15; ++i) renderSprite(ground, 24.0f * i, 192, pal::Gray);
  for (const Placement& p : kStar1) renderSprite(star1, p.x, p.y, pal::White);
  renderSprite(star2, 312, 48, pal::White);
  renderSprite(star3, 264, 120, pal::White);
  renderSprite(lander, 24, 144, pal::DarkGray);
}

void scTitle::drawName() {
  for (int k = 0; k < kNameLength; ++k) {
    largeFont.draw(std::string(1, kName[k]), 84.0f + 24 * k, 48, 24, letterColor(letterTimer, k));
  }
  ++letterTimer;
}

void scTitle::drawPrompt() {
  if (titlePromptShown(letterTimer, GAMEOPTIONSSTRUCT::keyAction)) {
    smallFont.draw("PRESS X TO START", 48, 112, 16, pal::White);
  }
}

void scTitle::end() {
  dropIfUnregistered(bgmTitle);
  Sprite::staticClearAllSpritesWithID(kTitleLoadingID);
  BufferedSound::staticClearAllSoundsWithID(kTitleLoadingID);
  BGM::staticClearAllWithID(kTitleLoadingID);
  bgmTitle = nullptr;
  freeTexture(sheet);
}

void scTitle::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scTitle::traceExtra() {
  return "\"letterTimer\": " + std::to_string(letterTimer) +
         ", \"countdown\": " + std::to_string(countdown);
}
