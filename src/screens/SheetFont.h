#pragma once
// The sheet font: one-cell glyphs cut from the picture sheet, drawn a cell apart.
#include <string>
#include <vector>

class Engine;
class GLtexture;
class Sprite;

// Glyph number of a character: '0'-'9' are 0-9, letters of either case 10-35, '!' 36, '.' 37,
// '*' 38 and '-' 39 (drawn only by fonts built with all 40 glyphs); -1 for any other character.
int sheetGlyphIndex(char c);

// One piece of text as it was drawn in a frame (logical units, palette colour).
struct DrawnText {
  std::string text;
  float x;
  float y;
  int color;
};

class SheetFont {
 public:
  // Builds glyphs 0 to count-1 (glyph i is the cell at column 8 + i % 8, row i / 8) in the
  // engine's current tile manager and tile size, white, and the "?" from the cell beside the "+"
  // (column 17, row 0), which lies outside that run of cells.
  void build(Engine* engine, GLtexture* sheet, int count);
  // The sprite drawn for characters that have no glyph (spaces always stay a gap).
  void setFallback(Sprite* glyph) { fallback = glyph; }

  // Draws text with its first character at (x, y); the pen moves `advance` units per character.
  void draw(const std::string& text, float x, float y, float advance, int color);

  Sprite* glyph(int index) const;
  // The sprite drawn for a character: its glyph, the "?", the fallback, or null (a gap).
  Sprite* spriteFor(char c) const;
  int glyphCount() const { return static_cast<int>(glyphs.size()); }

  // What was drawn since the last clearLog(); screens clear it at the start of every frame.
  const std::vector<DrawnText>& log() const { return drawn; }
  void clearLog() { drawn.clear(); }

 private:
  std::vector<Sprite*> glyphs;  // owned by the sprite registry
  Sprite* fallback = nullptr;
  Sprite* question = nullptr;
  std::vector<DrawnText> drawn;
};

// Whether the point (px, py) lies in the strip of `chars` cells of `cell` units from (x, y).
bool pointInStrip(int px, int py, float x, float y, int chars, float cell);
