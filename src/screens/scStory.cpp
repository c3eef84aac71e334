/*
 * Plays a cut-scene timed by one frame counter, n, which run raises before it draws the scene. Up
 * to frame 316 the stars are drawn first and the scene goes on top of them; n then picks the view
 * outside the ship, the view inside it or the fall. Positions carry over from frame to frame and
 * change by fixed steps, so moving one event shifts what comes after it. The fall ends in the
 * picture that the title screen draws, which hides the change of screen.
 */
#include "screens/scStory.h"

#include <algorithm>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/ScreenKit.h"
#include "screens/scTitle.h"

BufferedSound* sndExplode = nullptr;
BufferedSound* sndLaser = nullptr;
BufferedSound* sndFly = nullptr;
BufferedSound* sndThrow = nullptr;
BGM* sndShip = nullptr;

namespace {

constexpr int kStoryLoadingID = 42;

// Frame numbers of the cut-scene.
constexpr int kFirstInside = 121;     // 1-120 outside
constexpr int kSecondOutside = 226;   // 226-268 outside again
constexpr int kBoltFirst = 243, kBoltLast = 257;
constexpr int kExplosionFirst = 258;
constexpr int kHullGone = 269;        // 269-316 inside without the hull
constexpr int kLastInside = 316;
constexpr int kBlank = 317;           // only the overlay
constexpr int kFallFirst = 318;
constexpr int kEndEarliest = 363;

constexpr float kLandedY = 528;
constexpr int kGroundPieces = 15;
constexpr int kLights = 7;

struct Placement {
  float x;
  float y;
};
// The planet's stars, by star picture, before the fall scroll is taken off.
constexpr Placement kStar1[] = {{120, 432}, {240, 432}, {96, 504}, {288, 120}, {168, 288}, {216, 72}};
// Less the final scroll of 360 the first star stands at 312, 48, where the title screen has it;
// the other two end above the top edge.
constexpr Placement kStar2[] = {{312, 408}, {96, 336}, {336, 168}};
constexpr Placement kStar3[] = {{264, 480}, {24, 24}, {72, 216}};
// The crate pile, relative to its corner.
constexpr Placement kPile[] = {{0, 0}, {24, 0}, {0, 24}, {24, 24}, {-24, 24}};

bool isOutside(int n) { return n <= 120 || (n >= kSecondOutside && n <= 268); }
bool isInside(int n) { return (n >= kFirstInside && n <= 225) || (n >= kHullGone && n <= kLastInside); }

}  // namespace

scStory::scStory(Game* game) : cScreen(game) {}

void scStory::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(24, 24);
  Sprite::staticSetSpriteLoadingID(kStoryLoadingID);
  BufferedSound::staticSetSoundLoadingID(kStoryLoadingID);
  BGM::staticSetLoadingID(kStoryLoadingID);

  sndExplode = ResourceManager::loadSound("sfx_story_explode.wav", 1);
  sndLaser = ResourceManager::loadSound("sfx_story_laser.wav", 1);
  sndFly = ResourceManager::loadSound("sfx_story_fly.wav", 1);
  sndThrow = ResourceManager::loadSound("sfx_story_throw.wav", 1);
  sndShip = ResourceManager::loadMusic("bgm_story_ship");
  sheet = loadSheet(engine, &tiles);

  tiles.genTile(1, 2, 0);
  tiles.genTile(35, 2, 10);
  tiles.genTile(5, 0, 3);
  tiles.genTile(6, 1, 3);
  tiles.genTile(7, 2, 3);
  tiles.genTile(43, 10, 5);
  tiles.genTile(44, 11, 5);
  tiles.genTile(45, 12, 5);
  tiles.genTile(2, 0, 2);
  tiles.genTile(12, 0, 0, 2, 2);

  light = engine->createSpriteFromTile(sheet, 35, 0, 0);
  lightMirrored = engine->createSpriteFromTile(sheet, 35, 0, 0);
  lightMirrored->setHFlip(true);
  platformLeft = engine->createSpriteFromTile(sheet, 5, 0, 0);
  platform = engine->createSpriteFromTile(sheet, 6, 0, 0);
  platformFoot = engine->createSpriteFromTile(sheet, 7, 0, 0);
  crate = engine->createSpriteFromTileRect(sheet, 8, 7, 1, 1, 0, 0);
  bolt = engine->createSpriteFromTileRect(sheet, 9, 7, 1, 1, 0, 0);
  for (int i = 0; i < 3; ++i) explosion[i] = engine->createSpriteFromTileRect(sheet, 6 * i, 24, 6, 6, 0, 0);
  // The hero's pictures are chosen for the graphics mode once, here, while heroColor reads the
  // mode at each draw.
  const HeroFrameOffsets offsets = heroFrameOffsets(GAMEOPTIONSSTRUCT::graphicsMode);
  for (int i = 0; i < 2; ++i) {
    heroMirrored[i] = engine->createSpriteFromTile(sheet, 1, offsets.ox + i, offsets.oy);
    heroMirrored[i]->setHFlip(true);
  }
  for (int i = 0; i < 2; ++i) hero[i] = engine->createSpriteFromTile(sheet, 1, offsets.ox + i, offsets.oy);
  nearStars = engine->createSpriteFromTileRect(sheet, 26, 0, 6, 9, 0, 0);
  farStars = engine->createSpriteFromTileRect(sheet, 26, 9, 6, 9, 0, 0);
  cover = engine->createSpriteFromTileRect(sheet, 7, 10, 1, 1, 0, 0);
  // One tile of 24 pixels becomes 384 by 216, enough to black out the stars behind the inside
  // view.
  cover->setScale(16, 9);
  ship = engine->createSpriteFromTileRect(sheet, 23, 0, 3, 2, 0, 0);
  ground = engine->createSpriteFromTile(sheet, 2, 0, 0);
  lander = engine->createSpriteFromTile(sheet, 12, 0, 0);
  for (int i = 0; i < 3; ++i) star[i] = engine->createSpriteFromTile(sheet, 43 + i, 0, 0);

  heroX = 168;
  heroY = 144;
  facingLeft = false;
  crateX = 264;
  crateY = 144;
  crateSpeedX = crateSpeedY = 0;
  pileX = 312;
  pileY = 120;
  boltX = 204;
  boltY = 216;
  n = animation = explosionCounter = 0;
  lightA = lightB = 0;
  nearOffset = farOffset = 0;
  fallScroll = 0;
}

// Hides the free function of the same name so that the sprites drawn by this class are counted.
// Without the leading :: the method would call itself.
void scStory::renderSprite(Sprite* sprite, float x, float y, unsigned char color) {
  ::renderSprite(sprite, x, y, color);
  ++drawCount;
}

void scStory::run() {
  drawCount = 0;
  clearFrame();
  bindTexture(sheet);
  const int mode = GAMEOPTIONSSTRUCT::graphicsMode;

  // Runs through 0 to 19, so animation / 10 is picture 0 or 1. Modes 2 and 4 go round in 10 frames
  // instead of 20.
  animation += (mode == 2 || mode == 4) ? 2 : 1;
  if (animation > 19) animation -= 20;

  if (n < kBlank) {
    scrollStars();
    ++n;
    if (n == 1) {
      sndShip->stop();
      game->playMusic(sndShip);
    }
  } else {
    ++n;
  }

  if (n == 120) sndShip->stop();
  if (n == kSecondOutside) {
    sndShip->stop();
    game->playMusic(sndShip);
  }
  if (n == kHullGone) sndShip->stop();

  // From frame 363 the scene waits for the hero's cycle to reach 0, where the title's own hero
  // counter starts. At one step a frame animation is n modulo 20, so that is frame 380; at two
  // steps it is frame 370.
  if ((n >= kEndEarliest && animation == 0) || game->detectInputMenuButton()) {
    sndShip->stop();
    game->setCurrentScreen(new scTitle(game));
  }

  if (isOutside(n)) {
    drawOutside();
  } else if (isInside(n)) {
    moveInside();
    drawInside();
  } else if (n >= kFallFirst) {
    drawFall();
  }

  game->drawOverlay();
  ++lightA;
  ++lightB;
}

void scStory::scrollStars() {
  nearOffset -= 8;
  farOffset -= 4;
  // A strip is 6 tiles of 24, or 144 pixels, so a shift by one strip does not show. After -144 the
  // near offset would be -152 and becomes -8.
  if (nearOffset < -144) nearOffset += 144;
  if (farOffset < -144) farOffset += 144;
  if (lightA > 19) lightA -= 20;
  if (lightB > 9) lightB -= 10;
  // The frame that becomes 317 stays black between the ship and the fall.
  if (n + 1 == kBlank) return;
  for (int i = 0; i < 4; ++i) renderSprite(farStars, farOffset + 144 * i, 0, pal::White);
  for (int i = 0; i < 4; ++i) renderSprite(nearStars, nearOffset + 144 * i, 0, pal::White);
}

void scStory::drawOutside() {
  renderSprite(ship, 64, 80, pal::Gray);
  if (n >= kBoltFirst && n <= kBoltLast) {
    // Fifteen steps of 8 take the bolt from 204, 216 to 84, 96, over the ship, where it stays as
    // the centre of the explosion.
    boltX -= 8;
    boltY -= 8;
    renderSprite(bolt, boltX, boltY, pal::Yellow);
  }
  if (n >= kExplosionFirst) {
    if (n == kExplosionFirst) game->playSound(sndExplode);
    // The explosion is 144 pixels square, so taking off 72 centres it. The first two pictures last
    // four frames each and the third stays until frame 268.
    renderSprite(explosion[std::min(explosionCounter / 4, 2)], boltX - 72, boltY - 72, pal::Yellow);
    ++explosionCounter;
  }
}

// Runs on inside frames only, so everything here stands still from 226 to 268. The hero walks from
// 168 to 240, carries the crate back to 168 and, after the throw, walks on to 189. The crate
// copies his position before he steps, so on the way back it trails him by 3 pixels.
void scStory::moveInside() {
  if (n >= 154 && n <= 201) {
    crateX = heroX;
    crateY = heroY - 24;
  }
  if (n >= 162 && n <= 217) facingLeft = true;
  if (n >= 170 && n <= 193) heroX -= 3;
  if (n == 202) {
    game->playSound(sndThrow);
    crateSpeedX = -5;
    crateSpeedY = -4;
  }
  if (n < 145 || (n >= 219 && n <= 225)) {
    facingLeft = false;
    heroX += 3;
  }
  if (n >= 203) {
    // The throw's upward speed of -4 loses 0.5 a frame, so the crate stops rising at frame 210 and
    // then falls.
    crateSpeedY += 0.5f;
    if (n >= 270) {
      if (n == 270) game->playSound(sndFly);
      heroX -= 8;
      heroY -= 3;
      pileX -= 8;
      pileY -= 2;
    }
  }
  crateX += crateSpeedX;
  crateY += crateSpeedY;
}

Sprite* scStory::heroFrame(bool mirrored, int picture) const {
  return mirrored ? heroMirrored[picture] : hero[picture];
}

unsigned char scStory::heroColor() const {
  return GAMEOPTIONSSTRUCT::graphicsMode >= 2 ? pal::White : pal::Cyan;
}

void scStory::drawInside() {
  // While the hull is whole the black cover hides the stars that scrollStars has drawn; from frame
  // 269 they show through.
  const bool hullIntact = n <= 268;
  if (hullIntact) renderSprite(cover, 0, 0, pal::Black);
  renderSprite(platformLeft, 168, 168, pal::Gray);
  for (int i = 0; i < 7; ++i) renderSprite(platform, 192.0f + 24 * i, 168, pal::Gray);
  renderSprite(platformFoot, 168, 192, pal::DarkGray);
  for (const Placement& p : kPile) renderSprite(crate, pileX + p.x, pileY + p.y, pal::Lime);
  if (hullIntact) renderSprite(crate, crateX, crateY, pal::Lime);
  renderSprite(heroFrame(facingLeft, animation / 10), heroX, heroY, heroColor());
  for (int i = 0; i < kLights; ++i) {
    // Plain and mirrored lights alternate and swap every 10 frames, their colours every 5. With
    // lightA = 12 and lightB = 2, light 0 is plain and orange, light 1 mirrored and red.
    const int m = lightA >= 10 ? i % 2 : 1 - i % 2;
    unsigned char color;
    if (lightB > 4) {
      color = m == 1 ? pal::Orange : pal::Red;
    } else {
      color = m == 1 ? pal::Red : pal::Orange;
    }
    renderSprite(m == 1 ? lightMirrored : light, 24.0f * i, 192, color);
  }
}

// heroY is a height in the scene, and everything is drawn less the scroll. At frame 318 heroY is
// 16 and the scroll -104, so the hero shows at 120 and stays there while the ground comes up. The
// scroll stops at 360 when heroY reaches 480; he then drops to 168 on the screen and lands at
// frame 350.
void scStory::drawFall() {
  if (n == kFallFirst) {
    heroY = 16;
  } else {
    heroY = std::min(heroY + 16, kLandedY);
  }
  fallScroll = std::min(360, static_cast<int>(heroY - 120));
  const float s = static_cast<float>(fallScroll);
  const bool mode2 = GAMEOPTIONSSTRUCT::graphicsMode == 2;
  int picture;
  // Mode 2 animates the hero in the air and holds him still on the ground; the other modes do the
  // reverse.
  if (heroY < kLandedY) {
    picture = mode2 ? animation / 10 : 1;
  } else {
    picture = mode2 ? 0 : animation / 10;
  }
  renderSprite(hero[picture], 168, heroY - s, heroColor());
  for (int i = 0; i < kGroundPieces; ++i) renderSprite(ground, 24.0f * i, 552 - s, pal::Gray);
  for (const Placement& p : kStar1) renderSprite(star[0], p.x, p.y - s, pal::White);
  for (const Placement& p : kStar2) renderSprite(star[1], p.x, p.y - s, pal::White);
  for (const Placement& p : kStar3) renderSprite(star[2], p.x, p.y - s, pal::White);
  renderSprite(lander, 24, 504 - s, pal::DarkGray);
}

void scStory::end() {
  dropIfUnregistered(sndShip);
  dropIfUnregistered(sndExplode);
  dropIfUnregistered(sndLaser);
  dropIfUnregistered(sndFly);
  dropIfUnregistered(sndThrow);
  Sprite::staticClearAllSpritesWithID(kStoryLoadingID);
  BufferedSound::staticClearAllSoundsWithID(kStoryLoadingID);
  BGM::staticClearAllWithID(kStoryLoadingID);
  sndShip = nullptr;
  sndExplode = sndLaser = sndFly = sndThrow = nullptr;
  freeTexture(sheet);
}

void scStory::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scStory::traceExtra() { return "\"storyFrame\": " + std::to_string(n); }
