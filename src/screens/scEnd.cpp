/*
 * Plays the ending one frame per run() call, led by a page number: page 0 is the swallowing, pages
 * 1 to 9 are text, and a higher page starts a level screen. Positions on page 0 are computed from
 * clock, which counts its frames, and descent, the height the face still has to fall. start()
 * loads the pictures, music and statistics and must come before run(). A page turns on a fresh
 * press, found by comparing keyNow with keyLast, so keyLast is updated at the end of the frame.
 */
#include "screens/scEnd.h"

#include <cmath>
#include <vector>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/GameOptions.h"
#include "gameplay/scLevel.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/ResourceManager.h"
#include "media/Sprite.h"
#include "screens/ScreenKit.h"
#include "world/LevelData.h"
#include "world/SerializedBuffer.h"
#include "world/WFile.h"

namespace {

constexpr int kEndLoadingID = 13;
constexpr float kCell = 24;
constexpr int kLastPage = 9;
// Items 10 and 11 are never shown: a gap of three spacings before the hero.
constexpr int kSkippedItemA = 10, kSkippedItemB = 11;
// This is 12.5 times pi. An item's x follows the cosine of d / 10, so neighbours are 1.25 pi, or
// 225 degrees, apart on the curve and do not rise one behind the other in a single column.
constexpr double kItemSpacing = 39.269908169872416;
// A statistic missing from the save reads as this.
constexpr int kMissingStatistic = 42;

struct Line {
  const char* text;
  float x;
  int row;
};
// The fixed lines of text pages 1 to 9 (pages 7 and 8 also show a number).
const std::vector<Line> kPageLines[kLastPage + 1] = {
    {},
    {{"  QUORVANT   ", 1.5f, 3}, {"     IS      ", 1.5f, 4}, {"    DEAD     ", 1.5f, 5}},
    {{" ALL WORLDS  ", 1, 3}, {"WILL FEAR THE", 1, 4}, {" NAME OF THE ", 1, 5}, {" SMILING ONE ", 1, 6}},
    {{"   MOONMAN   ", 1, 4}},
    {},
    {{"   THE END   ", 1, 4}},
    {},
    {{" IT TOOK YOU ", 1, 2}, {" TO BEAT THE ", 1, 6}, {"    GAME     ", 1, 7}},
    {{"  YOU DIED   ", 1.5f, 2}, {"    TIMES    ", 1, 6}},
    {{"   THANKS    ", 1.5f, 3}, {"     FOR     ", 1, 4}, {"   PLAYING   ", 1, 5}},
};

unsigned char heroColor() { return GAMEOPTIONSSTRUCT::graphicsMode >= 2 ? pal::White : pal::Cyan; }

}  // namespace

// Minutes appear from 60 seconds up even when they are zero, because the test looks at the total:
// 3600 gives "1H 0M 0S", while 59 gives just "59S".
std::string formatPlayTime(int seconds) {
  std::string text;
  if (seconds >= 3600) text += std::to_string(seconds / 3600) + "H ";
  if (seconds >= 60) text += std::to_string((seconds / 60) % 60) + "M ";
  text += std::to_string(seconds % 60) + "S";
  return text;
}

scEnd::scEnd(Game* game) : cScreen(game) {}

void scEnd::start() {
  Engine* engine = game->getEngine();
  engine->setDefaultTileSize(24, 24);
  Sprite::staticSetSpriteLoadingID(kEndLoadingID);
  BufferedSound::staticSetSoundLoadingID(kEndLoadingID);
  BGM::staticSetLoadingID(kEndLoadingID);

  sheet = loadSheet(engine, &tiles);
  tiles.genTile(1, 2, 0);
  face = engine->createSpriteFromTileRect(sheet, 17, 6, 1, 1, 0, 0);
  face->setScale(5, 5);
  jaw = engine->createSpriteFromTileRect(sheet, 18, 6, 1, 1, 0, 0);
  jaw->setScale(5, 5);
  morsel = engine->createSpriteFromTileRect(sheet, 17, 5, 1, 1, 0, 0);
  const HeroFrameOffsets offsets = heroFrameOffsets(GAMEOPTIONSSTRUCT::graphicsMode);
  heroA = engine->createSpriteFromTile(sheet, 1, offsets.ox, offsets.oy);
  heroB = engine->createSpriteFromTile(sheet, 1, offsets.ox + 1, offsets.oy);
  heroA->setHFlip(true);
  heroB->setHFlip(true);
  for (int i = 0; i < 3; ++i) chompPicture[i] = engine->createSpriteFromTileRect(sheet, 0, 7, 1, 1, i, 0);
  font.build(engine, sheet, 40);

  music = ResourceManager::loadMusic("bgm_ingest");
  game->loopMusic(music);

  page = 0;
  clock = 0;
  descent = 216;
  chomp = -5;
  step = 0;
  // A swallow is detected as the change from drawn to not drawn, so all items start as drawn. The
  // key states start true so that a key already held down does not count as a press.
  for (bool& drawn : itemDrawn) drawn = true;
  pressed = false;
  keyNow = keyLast = true;
  loadEndGameStats();
}

void scEnd::loadEndGameStats() {
  // A world played from the editor has no save slot: nothing to read.
  playTimeSeconds = 0;
  deaths = 0;
  if (SAVEDGAMESLOT >= 4) return;
  WFile file;
  file.open(game->getSaveFilePathFromID(game->getSaveDataName(), static_cast<int>(SAVEDGAMESLOT) + 1),
            FILEIO_READ);
  file.getuint();
  file.getstring();
  SerializedBuffer stats;
  stats.readBufferFromFile(&file);
  playTimeSeconds = stats.readInt("statisticTimeSeconds", kMissingStatistic);
  deaths = stats.readInt("statisticDeaths", kMissingStatistic);
  file.close();
}

void scEnd::drawText(const std::string& text, float x, int row, unsigned char color) {
  font.draw(text, kCell * x, kCell * row, kCell, color);
}

// The leading :: calls the shared helper; without it this method would call itself without end.
void scEnd::renderSprite(Sprite* sprite, float x, float y, unsigned char color) {
  ::renderSprite(sprite, x, y, color);
}

void scEnd::run() {
  font.clearLog();
  clearFrame();
  bindTexture(sheet);
  keyNow = game->detectInputAction();
  pressed = keyNow && !keyLast;

  if (page == 0) {
    runSwallowing();
  } else if (page <= kLastPage) {
    runTextPage();
  } else {
    // The save made just before the ending is loaded; its resume point is the world's start.
    // A game outside every slot has no save: it starts again as a new game in the same world.
    SAVEDGAMESTATS = SAVEDGAMESLOT < 4 ? 0 : 1;
    game->setCurrentScreen(new scLevel(game));
  }

  game->drawOverlay();
  keyLast = keyNow;
}

void scEnd::runSwallowing() {
  const float r = descent;
  renderSprite(face, 112, 48 - r, pal::Lime);
  // Each of the three pictures stays for four frames, 0 to 3, 4 to 7 and 8 to 11; at 12 the chomp
  // goes back to -1, which draws nothing.
  if (chomp >= 0) {
    renderSprite(chompPicture[chomp / 4], 158, 114 - r, static_cast<unsigned char>(chompColor));
    if (++chomp == 12) chomp = -1;
  }
  step = (step + 1) % 8;
  renderSprite(jaw, 112, static_cast<float>(72 + 24 * std::sin(clock / 2.5) - r), pal::Lime);

  for (int k = 0; k < ITEM_COUNT; ++k) {
    if (k == kSkippedItemA || k == kSkippedItemB) continue;
    // Item k runs kItemSpacing * k frames behind item 0 and rises one pixel a frame. With descent
    // at 0 it is swallowed once y + 15 is 132 or less: item 0 at clock 108, the hero at clock 580.
    const double d = clock - kItemSpacing * k;
    const double y = 225 - d;
    const double x = 172 + 80 * std::cos(d / 10);
    const bool isHero = k == HERO_ITEM;
    const unsigned char color = isHero ? heroColor() : pal::Red;
    const bool belowMouth = y + 15 > 132 - r;
    if (belowMouth) {
      Sprite* sprite = isHero ? (step / 4 == 0 ? heroA : heroB) : morsel;
      renderSprite(sprite, static_cast<float>(x), static_cast<float>(y), color);
    } else if (itemDrawn[k]) {
      chomp = 0;
      chompColor = color;
    }
    itemDrawn[k] = belowMouth;
  }

  if (clock >= FIRST_SKIP_FRAME) {
    if (pressed) {
      page = 1;
      music->stop();
    }
    // The text is on for 20 frames and off for 20. At clock 636 the quotient is 31, so it first
    // appears at 640.
    if ((clock / 20) % 2 == 0) drawText("YOU LOSE", 3.5f, 5, pal::White);
  }
  ++clock;
  if (descent > 0) {
    descent -= 2.5f;
  } else {
    descent = 0;
  }
}

void scEnd::runTextPage() {
  // Pages 4 and 6 have no lines and stay bare until the next press.
  for (const Line& line : kPageLines[page]) drawText(line.text, line.x, line.row, pal::White);
  if (page == 7) {
    const std::string time = formatPlayTime(playTimeSeconds);
    // The integer division keeps the time on whole columns: eight characters start at column 3,
    // five at column 5. The deaths below may use half columns, so two digits start at 6.5.
    drawText(time, 7.0f - static_cast<int>(time.size()) / 2, 4, pal::White);
  } else if (page == 8) {
    const std::string count = std::to_string(deaths);
    drawText(count, 7.5f - count.size() / 2.0f, 4, pal::White);
  }
  if (pressed) ++page;
}

void scEnd::end() {
  music->stop();
  dropIfUnregistered(music);
  Sprite::staticClearAllSpritesWithID(kEndLoadingID);
  BufferedSound::staticClearAllSoundsWithID(kEndLoadingID);
  BGM::staticClearAllWithID(kEndLoadingID);
  music = nullptr;
  freeTexture(sheet);
}

void scEnd::onContextLoss() { setClearColor(0, 0, 0, 1); }

std::string scEnd::traceExtra() {
  return "\"page\": " + std::to_string(page) + ", \"clock\": " + std::to_string(clock);
}
