/*
 * Maps characters to sprites cut from the sheet and draws strings with them, logging each string.
 * build() must run before the first draw, with the engine's tile manager already set.
 */
#include "screens/SheetFont.h"

#include "app/Engine.h"
#include "media/Colors.h"
#include "media/Sprite.h"

int sheetGlyphIndex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'Z') return 10 + (c - 'A');
  if (c >= 'a' && c <= 'z') return 10 + (c - 'a');
  if (c == '!') return 36;
  if (c == '.') return 37;
  // Only fonts built with 40 glyphs have these two.
  if (c == '*') return 38;
  if (c == '-') return 39;
  return -1;
}

void SheetFont::build(Engine* engine, GLtexture* sheet, int count) {
  glyphs.clear();
  for (int i = 0; i < count; ++i) {
    // Glyph 10, the letter A, comes from column 10, row 1.
    glyphs.push_back(engine->createSpriteFromTileRect(sheet, 8 + i % 8, i / 8, 1, 1, 0, 0));
  }
  question = engine->createSpriteFromTileRect(sheet, 17, 0, 1, 1, 0, 0);
}

Sprite* SheetFont::glyph(int index) const {
  // Also catches the -1 of an unknown character and glyphs beyond a shorter font's count.
  if (index < 0 || index >= glyphCount()) return nullptr;
  return glyphs[index];
}

Sprite* SheetFont::spriteFor(char c) const {
  if (Sprite* sprite = glyph(sheetGlyphIndex(c))) return sprite;
  if (c == '?' && question) return question;
  return c == ' ' ? nullptr : fallback;
}

void SheetFont::draw(const std::string& text, float x, float y, float advance, int color) {
  drawn.push_back({text, x, y, color});
  float penX = x;
  for (char c : text) {
    Sprite* sprite = spriteFor(c);
    if (sprite) {
      sprite->setPosition(penX, y);
      sprite->setColorFromPointer(COLORSTRUCT::colorData(static_cast<char>(color)));
      sprite->draw();
    }
    // The pen moves on for gaps too, so each character keeps its own cell.
    penX += advance;
  }
}

bool pointInStrip(int px, int py, float x, float y, int chars, float cell) {
  // The right and bottom edges are excluded, so neighbouring strips share no point; zero
  // characters match nothing.
  return px >= x && px < x + cell * chars && py >= y && py < y + cell;
}
