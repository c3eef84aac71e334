// What the editor draws: the world view, triggers, save points, the panel with its bars, the
// chunk grid, the palette, the colour picker, the counters and the text dialogs.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Text.hpp>

#include "app/GameOptions.h"
#include "editor/Editor.h"
#include "editor/TileLook.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "platform/DialogFont.h"
#include "world/LevelData.h"

namespace {
// Each channel is drawn anew from 0 to 255 on every call, so whatever is painted with this colour
// flickers from frame to frame. A caller that wants one colour for several shapes must keep the
// result.
sf::Color randomColour(sf::Uint8 alpha = 255) {
    return sf::Color(std::rand() % 256, std::rand() % 256, std::rand() % 256, alpha);
}
const sf::Color PANEL_GREY(64, 64, 64);
}  // namespace

sf::VertexArray sfShapeLine(float x1, float y1, float x2, float y2, float, sf::Color colour) {
    // Lines are one pixel wide whatever the thickness asked for.
    sf::VertexArray line(sf::Lines, 2);
    line[0] = sf::Vertex(sf::Vector2f(x1, y1), colour);
    line[1] = sf::Vertex(sf::Vector2f(x2, y2), colour);
    return line;
}

// A positive SFML outline grows outwards, so the shape covers more than w by h: a 48 pixel square
// with outline 1 takes up 50 pixels each way.
sf::RectangleShape sfShapeRectangle(float x, float y, float w, float h, sf::Color fill,
                                    float outline, sf::Color outlineColour) {
    sf::RectangleShape r(sf::Vector2f(w, h));
    r.setPosition(x, y);
    r.setFillColor(fill);
    r.setOutlineThickness(outline);
    r.setOutlineColor(outlineColour);
    return r;
}

sf::RectangleShape sfShapeRectangle(const sf::Rect<float>& r, sf::Color fill) {
    return sfShapeRectangle(r.left, r.top, r.width, r.height, fill, 1, sf::Color::Black);
}

// The mask wraps the index into 0 to 15, so 16 reads entry 0 again and a colour with higher bits
// set still finds a row. The result is fully opaque.
sf::Color Editor::paletteColour(int index) const {
    const unsigned char* c = COLORSTRUCT::data[index & 15];
    return sf::Color(c[0], c[1], c[2], 255);
}

// When there is nothing to draw this returns false and leaves colour untouched. Colour index 0 has
// no fixed look: it takes a new random colour per call, so two calls for the same tile normally
// differ.
bool Editor::tileLook(int x, int y, sf::IntRect& rect, sf::Color& colour) const {
    int c = 0;
    if (!editorTileLook(*world(), tileManager, x, y, rect, c)) return false;
    colour = c == 0 ? randomColour() : paletteColour(c);
    return true;
}

// The column and row arguments count from the scroll position, not from the world's corner. The
// player start is drawn after the tiles so that it stays visible on top of whatever tile lies
// there.
void Editor::drawTiles(int x0, int y0, int x1, int y1, int scale, sf::RenderTarget& to, bool log) {
    if (log) std::printf("\tColumns %i to %i\n", x0, x1 - 1);
    drawTileRange(x0, y0, x1, y1, scale, to, {scrollX, scrollY}, static_cast<float>(topOffset));
    if (log) std::printf("Completed!\n");
    drawPlayerStart(scale, to, {scrollX, scrollY}, static_cast<float>(topOffset));
}

void Editor::drawTileRange(int x0, int y0, int x1, int y1, int scale, sf::RenderTarget& to, sf::Vector2i origin,
                           float top) {
    const LevelData* w = world();
    // A tile measures 8 pixels times the scale. At scale 2 and top 176, column 3 and row 2 of the
    // range land at pixel (48, 208).
    const float size = 8.0f * scale;
    // tileSprite is shared by the drawing methods and keeps whatever the last one set, so each of
    // them must set scale, rectangle, colour and position itself. Here the scale holds for the
    // whole range and the rest changes per tile.
    tileSprite.setScale(static_cast<float>(scale), static_cast<float>(scale));
    for (int i = x0; i < x1; ++i) {
        for (int j = y0; j < y1; ++j) {
            int x = origin.x + i, y = origin.y + j;
            sf::IntRect rect;
            sf::Color colour;
            if (!tileLook(x, y, rect, colour)) continue;
            // Tiles that vanish in x-ray sight blink: 8 frames shown, 8 hidden.
            if (w->getExtraBit(x, y, 0) && xrayBlink > 7) continue;
            tileSprite.setTextureRect(rect);
            tileSprite.setColor(colour);
            tileSprite.setPosition(i * size, top + j * size);
            to.draw(tileSprite);
        }
    }
}

// The start is placed relative to origin without asking whether it is in sight. A start at (50,
// 10) with origin (45, 8), scale 2 and top 176 is drawn at pixel (80, 208).
void Editor::drawPlayerStart(int scale, sf::RenderTarget& to, sf::Vector2i origin, float top) {
    const float size = 8.0f * scale;
    sf::Vector2i start = world()->getPlayerStart();
    tileSprite.setScale(static_cast<float>(scale), static_cast<float>(scale));
    tileSprite.setTextureRect(tileManager.getTileIntRect(TILE_PLAYER));
    tileSprite.setColor(paletteColour(GAMEOPTIONSSTRUCT::graphicsMode == 2 ? 15 : 7));
    tileSprite.setPosition((start.x - origin.x) * size, top + (start.y - origin.y) * size);
    to.draw(tileSprite);
}

// a and b are the top left corners of two boxes with side f. The line joins the sides that face
// each other, and a horizontal difference decides before a vertical one: a (0, 0), b (64, 32) and
// f 16 give a line from (16, 8) to (64, 40). When both boxes are the same, the last case runs the
// line through the box from top to bottom.
TriggerLine Editor::triggerLine(sf::Vector2f a, sf::Vector2f b, float f) {
    const float half = f / 2;
    if (a.x < b.x) return {{a.x + f, a.y + half}, {b.x, b.y + half}};
    if (a.x > b.x) return {{a.x, a.y + half}, {b.x + f, b.y + half}};
    if (a.y < b.y) return {{a.x + half, a.y + f}, {b.x + half, b.y}};
    return {{a.x + half, a.y}, {b.x + half, b.y + f}};
}

void Editor::drawTrigger(int x1, int y1, int x2, int y2, int scale, sf::RenderTarget& to) {
    drawTriggerAt(x1, y1, x2, y2, scale, to, {scrollX, scrollY}, static_cast<float>(topOffset));
}

// The trigger's ends come in pixels already multiplied by the tile size, while origin is in tiles.
// That is why only origin is multiplied by f: tile 50 at scale 2 arrives as 800, and origin 45
// takes off 720, leaving 80. The first end is green and the second red.
void Editor::drawTriggerAt(int x1, int y1, int x2, int y2, int scale, sf::RenderTarget& to, sf::Vector2i origin,
                           float top) {
    const float f = 8.0f * scale;
    sf::Vector2f a(x1 - origin.x * f, y1 - origin.y * f + top);
    sf::Vector2f b(x2 - origin.x * f, y2 - origin.y * f + top);
    to.draw(sfShapeRectangle(a.x, a.y, f, f, sf::Color::Transparent, scale, sf::Color(0, 255, 0)));
    to.draw(sfShapeRectangle(b.x, b.y, f, f, sf::Color::Transparent, scale, sf::Color(255, 0, 0)));
    TriggerLine line = triggerLine(a, b, f);
    to.draw(sfShapeLine(line.from.x, line.from.y, line.to.x, line.to.y, scale, sf::Color(0, 255, 0)));
}

void Editor::drawText(const std::string& s, float x, float y, unsigned int size, sf::Color colour,
                      bool centred) {
    const sf::Font* font = dialogFont();
    if (!font || !target) return;
    sf::Text text(sf::String(s), *font, size);
    text.setFillColor(colour);
    if (centred) {
        // Glyphs do not start exactly at the text's own origin, so the offsets left and top of the
        // bounds must be counted in. Without them the text would sit slightly off centre.
        sf::FloatRect b = text.getLocalBounds();
        text.setOrigin(b.left + b.width / 2, b.top + b.height / 2);
    }
    text.setPosition(x, y);
    target->draw(text);
}

void Editor::drawLabel(const std::string& s, float x, float y) {
    // Black text of size 16 on a white box, for names shown beside the mouse.
    const sf::Font* font = dialogFont();
    if (!font || !target) return;
    sf::Text text(sf::String(s), *font, 16);
    text.setFillColor(sf::Color::Black);
    text.setPosition(x, y);
    // The box is measured from the text after it has been positioned, and it is drawn first so
    // that it does not cover the letters.
    target->draw(sfShapeRectangle(text.getGlobalBounds(), sf::Color::White));
    target->draw(text);
}

// Without a font or window the size is estimated at 8 pixels per letter and 16 in height, so
// clicks can still be tested. For "set" that is 24 by 16, which gives a box 30 wide and 25 high,
// starting 15 left of and 10 above the centre.
sf::FloatRect Editor::buttonBox(float x, float y, const std::string& label) {
    const sf::Font* font = dialogFont();
    float w = 8.0f * label.size(), h = 16;
    if (font && hasWindow()) {
        // The text is measured at the default character size, the same that drawButton uses for
        // the label. Both must change together or the box no longer fits the text.
        sf::FloatRect b = sf::Text(sf::String(label), *font).getLocalBounds();
        w = b.width;
        h = b.height;
    }
    return sf::FloatRect(x - 0.625f * w, y - 0.625f * h, 1.25f * w, 1.25f * 1.25f * h);
}

// This repeats the layout of drawTextDialog with the window constants: 360 + 296 - 200 = 456
// across and 280 + 140 - 32 = 388 down. The drawing derives its own numbers from the target's
// size, so a change to either place needs the same change in the other.
sf::Vector2f Editor::setButtonCentre() {
    const float W = WINDOW_WIDTH, H = WINDOW_HEIGHT;
    return {W / 2 + (W - 128) / 2 - 200, H / 2 + H / 4 - 32};
}

sf::Vector2f Editor::discardButtonCentre() {
    const float W = WINDOW_WIDTH, H = WINDOW_HEIGHT;
    return {W / 2 + (W - 128) / 2 - 80, H / 2 + H / 4 - 32};
}

// The result is true for as long as the left button is down over the box, not just on the first
// frame of a click. The hit test does not depend on a target, so it gives an answer even when
// nothing is drawn.
bool Editor::drawButton(float x, float y, const std::string& label) {
    const sf::FloatRect box = buttonBox(x, y, label);
    bool inside = box.contains(static_cast<float>(mousePixel.x), static_cast<float>(mousePixel.y));
    const sf::Font* font = dialogFont();
    if (target) {
        target->draw(sfShapeRectangle(box.left, box.top, box.width, box.height,
                                      inside ? PANEL_GREY : sf::Color::Black, 2, sf::Color::White));
        if (font) {
            sf::Text text(sf::String(label), *font);
            sf::FloatRect b = text.getLocalBounds();
            text.setOrigin(b.left + b.width / 2, b.top + b.height / 2);
            text.setPosition(x, y);
            text.setFillColor(sf::Color::White);
            target->draw(text);
        }
    }
    return inside && (pressed(LEFT) || held(LEFT));
}

void Editor::drawSavePoints() {
    const LevelData* w = world();
    for (unsigned int i = 0; i < w->getSavePointCount(); ++i) {
        sf::Vector2i p = w->getSavePointPositionFromIndex(i);
        float x = (p.x - scrollX) * 16.0f, y = topOffset + (p.y - scrollY) * 16.0f;
        target->draw(sfShapeRectangle(x, y, 16, 16, sf::Color::Transparent, 2, sf::Color::White));
        // The right and bottom limits are excluded, so a pointer on the border between two
        // neighbouring save points belongs to one of them only.
        if (mousePixel.x >= x && mousePixel.x < x + 16 && mousePixel.y >= y && mousePixel.y < y + 16) {
            drawLabel(w->getSavePointNameFromIndex(i), mousePixel.x + 32.0f, mousePixel.y + 32.0f);
        }
    }
}

void Editor::drawHotbarTile(unsigned char tile, unsigned char colour, float x, float y) {
    sf::IntRect rect = tileManager.getTileIntRect(tile);
    // An empty rectangle has nothing to show, and leaving here also keeps the division below away
    // from zero.
    if (rect.width <= 0 || rect.height <= 0) return;
    // The longer side is fitted to 32 pixels and the proportions are kept: an 8 by 8 tile is
    // enlarged 4 times, a 16 by 8 tile 2 times.
    float scale = 32.0f / std::max(rect.width, rect.height);
    sf::Color c = colour == 0 ? randomColour() : paletteColour(colour);
    if (tile == TILE_PLAYER) c = paletteColour(GAMEOPTIONSSTRUCT::graphicsMode == 2 ? 15 : 7);
    tileSprite.setTextureRect(rect);
    tileSprite.setScale(scale, scale);
    tileSprite.setColor(c);
    tileSprite.setPosition(x, y);
    target->draw(tileSprite);
}

void Editor::drawPanel() {
    target->draw(sfShapeRectangle(0, 0, 720, 176, sf::Color(255, 255, 255, 128), 1, sf::Color::Black));
    // drawBars sets only the icons' rectangle and position, so this colour and scale must be in
    // place before it runs. At scale 2 a 16 pixel icon becomes 32, which centres it in a 48 pixel
    // square with a margin of 8.
    iconSprite.setColor(paletteColour(15));
    iconSprite.setScale(2, 2);
}

void Editor::drawBars() {
    for (std::size_t k = 0; k < menuItems.size(); ++k) {
        // A blank entry leaves a gap but still uses up its index, so the squares after it keep
        // their places.
        if (menuItems[k].id == ICON_BLANK) continue;
        float x = 8.0f + SLOT_STEP * k;
        target->draw(sfShapeRectangle(x, MENU_Y, SLOT_SIZE, SLOT_SIZE, sf::Color::Black, 1, sf::Color::Black));
        iconSprite.setTextureRect(sf::IntRect(menuItems[k].iconX, menuItems[k].iconY, 16, 16));
        iconSprite.setPosition(x + 8, 16);
        target->draw(iconSprite);
    }
    for (std::size_t k = 0; k < tools.size(); ++k) {
        float x = 8.0f + SLOT_STEP * k;
        sf::Color fill = tools[k].id == currentTool ? PANEL_GREY : sf::Color::Black;
        target->draw(sfShapeRectangle(x, TOOL_Y, SLOT_SIZE, SLOT_SIZE, fill, 1, sf::Color::Black));
        sf::IntRect icon(tools[k].iconX, tools[k].iconY, 16, 16);
        if (tools[k].id == TOOL_RECTANGLE && rectFilled) icon = sf::IntRect(0, 32, 16, 16);
        iconSprite.setTextureRect(icon);
        iconSprite.setPosition(x + 8, 72);
        target->draw(iconSprite);
    }
    for (std::size_t k = 0; k < EditorTables::HOTBAR_SIZE; ++k) {
        float x = 8.0f + SLOT_STEP * k;
        int slot = static_cast<int>(k);
        // A slot waiting for a new tile flashes, and this wins over the grey of the selected slot
        // when both are the same one.
        sf::Color fill = slot == reassignSlot   ? randomColour()
                         : slot == selectedSlot ? PANEL_GREY
                                                : sf::Color::Black;
        target->draw(sfShapeRectangle(x, HOTBAR_Y, SLOT_SIZE, SLOT_SIZE, fill, 1, sf::Color::Black));
        drawHotbarTile(hotbar[k].tile, hotbar[k].colour, x + 8, 128);
    }
}

void Editor::drawChunkGrid() {
    // The view may stand anywhere after panning, so chunk borders are placed from the scroll.
    const sf::Color blue(0, 0, 255);
    const LevelData* w = world();
    // The colour is picked once per frame, so all room borders share it within a frame and flicker
    // together.
    const sf::Color edge = randomColour(128);
    const int cw = LevelData::CHUNK_W, ch = LevelData::CHUNK_H, f = TILE_PIXELS;
    const float bottomEdge = WINDOW_HEIGHT, rightEdge = WINDOW_WIDTH;
    // The + 1 starts at the first border to the right of the view's left edge. With chunks 15
    // tiles wide and scrollX 20, the borders at tiles 30, 45 and 60 are drawn at pixels 160, 400
    // and 640.
    for (int cx = scrollX / cw + 1; cx * cw < scrollX + VIEW_TILES_X; ++cx) {
        const float x = static_cast<float>((cx * cw - scrollX) * f);
        target->draw(sfShapeLine(x, TOP_OFFSET, x, bottomEdge, 1, blue));
    }
    for (int cy = scrollY / ch + 1; cy * ch < scrollY + VIEW_TILES_Y; ++cy) {
        const float y = static_cast<float>(TOP_OFFSET + (cy * ch - scrollY) * f);
        target->draw(sfShapeLine(0, y, rightEdge, y, 1, blue));
    }
    // This loop starts at the chunk that holds the view's first column, even when that chunk is
    // partly scrolled out. With scrollX 20 it visits four chunk columns, 1 to 4; with scrollX 30
    // the view is aligned and three are enough.
    for (int cx = scrollX / cw; cx * cw < scrollX + VIEW_TILES_X; ++cx) {
        for (int cy = scrollY / ch; cy * ch < scrollY + VIEW_TILES_Y; ++cy) {
            unsigned char id = w->getViewID(cx, cy);
            const float left = static_cast<float>((cx * cw - scrollX) * f);
            const float top = static_cast<float>(TOP_OFFSET + (cy * ch - scrollY) * f);
            const float right = left + cw * f, bottom = top + ch * f;
            // A room's border runs wherever the neighbouring chunk belongs to another view.
            if (w->getViewID(cx - 1, cy) != id) target->draw(sfShapeLine(left, top, left, bottom, 1, edge));
            if (w->getViewID(cx + 1, cy) != id) target->draw(sfShapeLine(right, top, right, bottom, 1, edge));
            if (w->getViewID(cx, cy - 1) != id) target->draw(sfShapeLine(left, top, right, top, 1, edge));
            if (w->getViewID(cx, cy + 1) != id) target->draw(sfShapeLine(left, bottom, right, bottom, 1, edge));
            // The offsets 120 and 64 are half of a chunk's 240 by 128 pixels, so the number stands
            // in its middle.
            if (showViewNumbers) drawText(std::to_string(id), left + 120, top + 64, 64, randomColour(128), true);
        }
    }
}

void Editor::drawPointerInfo() {
    // The tile under the pointer is outlined, and its place is written beside the menu bar.
    const bool overWorld = inEditingArea() && (modal == MODAL_NONE || modal == MODAL_PALETTE);
    if (overWorld && modal == MODAL_NONE) {
        const float x = static_cast<float>((mouseTile.x - scrollX) * TILE_PIXELS);
        const float y = static_cast<float>(topOffset + (mouseTile.y - scrollY) * TILE_PIXELS);
        // The 14 pixel box is moved in by one pixel and its outline adds one on each side, so the
        // frame fills exactly the 16 pixels of the tile and does not reach into its neighbours.
        target->draw(sfShapeRectangle(x + 1, y + 1, TILE_PIXELS - 2, TILE_PIXELS - 2, sf::Color::Transparent, 1,
                                      sf::Color::Yellow));
    }
    const float left = 8.0f + SLOT_STEP * static_cast<float>(EditorTables::MENU_SLOTS);
    drawText("scroll " + std::to_string(scrollX) + ", " + std::to_string(scrollY), left, 6, 12, sf::Color::Black);
    // The scroll position is written in any case; the lines below describe the tile under the
    // pointer and mean nothing while it is over the panel.
    if (!inEditingArea()) return;
    const int x = mouseTile.x, y = mouseTile.y;
    const int cx = x / LevelData::CHUNK_W, cy = y / LevelData::CHUNK_H;
    const int view = world()->getViewID(cx, cy);
    drawText("tile " + std::to_string(x) + ", " + std::to_string(y), left, 20, 12, sf::Color::Black);
    drawText("chunk " + std::to_string(cx) + ", " + std::to_string(cy), left, 34, 12, sf::Color::Black);
    drawText(view == LevelData::NO_VIEW ? "view none" : "view " + std::to_string(view), left, 48, 12,
             sf::Color::Black);
}

void Editor::drawBarLabel() {
    // A bar square's name and shortcut, once the pointer has rested on it for a moment.
    int k = slotAt(mousePixel.x, mousePixel.y, MENU_Y, static_cast<int>(menuItems.size()));
    unsigned char id = k >= 0 ? menuItems[k].id : ICON_BLANK;
    if (k < 0) {
        k = slotAt(mousePixel.x, mousePixel.y, TOOL_Y, static_cast<int>(tools.size()));
        id = k >= 0 ? tools[k].id : ICON_BLANK;
    }
    // Leaving the bars or moving to another square starts the count again, so a pointer that
    // sweeps along a bar shows no labels.
    if (id == ICON_BLANK || id != hoveredEntry) {
        hoveredEntry = id;
        hoverFrames = 0;
        return;
    }
    // The counter is raised before the other conditions are tested, so it goes on running while
    // the picker or text dialog holds the label back.
    if (++hoverFrames < HOVER_FRAMES || modal == MODAL_PICKER || modal == MODAL_TEXT) return;
    const std::string label = EditorTables::barLabel(id);
    const sf::Font* font = dialogFont();
    // The width has to be measured at size 16, the size drawLabel writes with. For a label 60 wide
    // and the pointer at x 700, the limit 720 - 60 - 6 = 654 replaces 716.
    const float width = font ? sf::Text(sf::String(label), *font, 16).getLocalBounds().width : 8.0f * label.size();
    // Kept inside the window near its right edge.
    const float x = std::min(mousePixel.x + 16.0f, WINDOW_WIDTH - width - 6.0f);
    drawLabel(label, std::max(0.0f, x), mousePixel.y + 24.0f);
}

void Editor::drawEditPreviews() {
    const float f = TILE_PIXELS;
    auto screen = [&](int x, int y) {
        return sf::Vector2f((x - scrollX) * f, topOffset + (y - scrollY) * f);
    };
    if (shapeDragging) {
        // Red marks tiles the drag will erase, white those it will draw. The tiles come from
        // shapeTiles, so the preview follows the same shape as the tool.
        const sf::Color c = shapeErase ? sf::Color(255, 64, 64, 160) : sf::Color(255, 255, 255, 110);
        for (const sf::Vector2i& t : shapeTiles()) {
            const sf::Vector2f p = screen(t.x, t.y);
            target->draw(sfShapeRectangle(p.x, p.y, f, f, c, 0, sf::Color::Transparent));
        }
    }
    if (hasSelection) {
        const sf::Vector2f p = screen(selection.left, selection.top);
        target->draw(sfShapeRectangle(p.x, p.y, selection.width * f, selection.height * f,
                                      sf::Color(255, 255, 0, 40), 1, sf::Color::Yellow));
    }
    if (pasting && inEditingArea()) {
        // The clipboard at the pointer, as it will be placed.
        for (int j = 0; j < clipboard.size.y; ++j) {
            for (int i = 0; i < clipboard.size.x; ++i) {
                // The clipboard is stored row by row: in one that is 3 tiles wide, column 1 of row
                // 2 is entry 7. Tile 0 is skipped below, so the world shows through the gaps.
                const std::size_t k = static_cast<std::size_t>(j * clipboard.size.x + i);
                const unsigned char tile = clipboard.tiles[k];
                if (tile == 0) continue;
                sf::IntRect rect = tileManager.getTileIntRect(tile);
                if (rect.width <= 0) continue;
                const sf::Vector2f p = screen(mouseTile.x + i, mouseTile.y + j);
                tileSprite.setScale(2, 2);
                tileSprite.setTextureRect(rect);
                // The low four bits of the extra byte hold the colour. Colour 0 gets a steady
                // light grey here instead of a random one, so the preview does not flicker.
                const int colour = clipboard.extras[k] & 15;
                sf::Color c = colour == 0 ? sf::Color(200, 200, 200) : paletteColour(colour);
                c.a = 170;
                tileSprite.setColor(c);
                tileSprite.setPosition(p);
                target->draw(tileSprite);
            }
        }
        const sf::Vector2f p = screen(mouseTile.x, mouseTile.y);
        target->draw(sfShapeRectangle(p.x, p.y, clipboard.size.x * f, clipboard.size.y * f, sf::Color::Transparent,
                                      1, sf::Color::Cyan));
    }
}

void Editor::drawMap() {
    const LevelData* w = world();
    // Building the picture visits every tile of the world, so it is done when the map opens and
    // the texture is reused in later frames. A change to the world while the map stays open does
    // not appear in it until it is opened again.
    if (mapOpenedThisFrame || !mapTexture) {
        // One pixel per tile: its palette colour, empty chunks of a room in dark blue.
        sf::Image image;
        image.create(LevelData::WIDTH, LevelData::HEIGHT, sf::Color::Black);
        const unsigned char* tiles = w->getTilePlane();
        for (int y = 0; y < LevelData::HEIGHT; ++y) {
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                const unsigned char id = tiles[y * LevelData::WIDTH + x];
                if (id != 0) {
                    const int c = w->getColor(x, y);
                    image.setPixel(x, y, c == 0 ? sf::Color(160, 160, 160) : paletteColour(c));
                } else if (w->getViewID(x / LevelData::CHUNK_W, y / LevelData::CHUNK_H) != LevelData::NO_VIEW) {
                    image.setPixel(x, y, sf::Color(24, 24, 72));
                }
            }
        }
        if (!mapTexture) mapTexture = std::make_unique<sf::Texture>();
        mapTexture->loadFromImage(image);
    }
    const sf::FloatRect area = mapArea();
    // One scale, taken from the width, serves both directions, so mapArea has to keep the world's
    // proportions for the view's frame and the picture to fit it.
    const float scale = area.width / LevelData::WIDTH;
    target->draw(sfShapeRectangle(0, TOP_OFFSET, WINDOW_WIDTH, WINDOW_HEIGHT - TOP_OFFSET, sf::Color(16, 16, 16), 0,
                                  sf::Color::Transparent));
    sf::Sprite map(*mapTexture);
    map.setScale(scale, scale);
    map.setPosition(area.left, area.top);
    target->draw(map);
    target->draw(sfShapeRectangle(area.left + scrollX * scale, area.top + scrollY * scale, VIEW_TILES_X * scale,
                                  VIEW_TILES_Y * scale, sf::Color::Transparent, 1, sf::Color::Yellow));
    drawText("World map: click to go there", 8, TOP_OFFSET + 2, 12, sf::Color::White);
}

void Editor::drawPalette() {
    target->draw(sfShapeRectangle(0, 176, 720, 560, sf::Color(32, 32, 32), 1, sf::Color::Black));
    target->draw(sfShapeLine(0, 176, 720, 176, 1, sf::Color::White));
    // Outside a reassignment there is no current tile and 0 stands in for it. The comparison below
    // looks at the tile alone, so entries with the same tile and different colours are all marked.
    unsigned char current = reassignSlot >= 0 ? hotbar[reassignSlot].tile : 0;
    for (std::size_t k = 0; k < EditorTables::PALETTE_SIZE; ++k) {
        // Twelve squares make a row: entry 13 is the second square of the second row, at (64,
        // 240).
        float x = 8.0f + SLOT_STEP * (k % 12), y = 184.0f + SLOT_STEP * (k / 12);
        sf::Color fill = palette[k].tile == current ? PANEL_GREY : sf::Color::Black;
        target->draw(sfShapeRectangle(x, y, SLOT_SIZE, SLOT_SIZE, fill, 1, sf::Color::Black));
        drawHotbarTile(palette[k].tile, palette[k].colour, x + 8, y + 8);
    }
}

void Editor::drawPicker() {
    target->draw(sfShapeRectangle(48, 48, 536, 144, sf::Color(255, 255, 255, 128), 1, sf::Color::Black));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Eight colours make a row: entry 9 lies at (120, 120). The grey square marks the colour
        // of the selected hotbar slot.
        float x = 64.0f + SLOT_STEP * (i % 8), y = 64.0f + SLOT_STEP * (i / 8);
        sf::Color fill = colours[i] == hotbar[selectedSlot].colour ? PANEL_GREY : sf::Color::Black;
        target->draw(sfShapeRectangle(x, y, SLOT_SIZE, SLOT_SIZE, fill, 1, sf::Color::Black));
        target->draw(sfShapeRectangle(x + 8, y + 8, 32, 32, paletteColour(colours[i]), 1, sf::Color::Black));
    }
}

void Editor::drawCounters() {
    const LevelData* w = world();
    float right = static_cast<float>(target->getSize().x);
    drawText(std::to_string(w->getLiveOrbCount()), right - 64, 16, 16, sf::Color::Yellow);
    drawText(std::to_string(w->getLiveCollectionCount()), right - 64, 48, 16, sf::Color::Green);
    drawText(std::to_string(w->getLiveCollectionRedCount()), right - 64, 80, 16, sf::Color::Red);

}

void Editor::drawTextDialog() {
    const float W = static_cast<float>(target->getSize().x), H = static_cast<float>(target->getSize().y);
    target->draw(sfShapeRectangle(0, 0, W, H, sf::Color(0, 0, 0, 128), 0, sf::Color::Transparent));
    // On a 720 by 560 target the box runs from (64, 140) to (656, 420), which puts the buttons at
    // (456, 388) and (576, 388), the points that setButtonCentre and discardButtonCentre return.
    const float left = W / 2 - (W - 128) / 2, top = H / 2 - H / 4;
    const float right = left + (W - 128), bottom = top + H / 2;
    target->draw(sfShapeRectangle(left, top, W - 128, H / 2, sf::Color::Black, 2, sf::Color::White));
    bool view = dialogKind == DIALOG_VIEW_ID;
    drawText(view ? "Set View ID" : "Set Savepoint Name", W / 2, top + 24, 32, sf::Color::White, true);
    drawText(std::string(view ? "Enter View ID:\n" : "Enter Savepoint Name:\n") + textInput + textCursor,
             left + 48, top + 80, 24, sf::Color::White);
    // The buttons' clicks are handled with the rest of the input (textDialogInput).
    drawButton(right - 200, bottom - 32, "set");
    drawButton(right - 80, bottom - 32, "discard");
}

void Editor::drawFrame() {
    // The drawing helpers paint through this pointer, and drawText, drawLabel and drawButton skip
    // their drawing while it is null, so it is set before anything else.
    target = window;
    std::string title = windowTitle();
    // The title is passed to the window only when its text has changed, which saves a call to the
    // window system in every frame.
    if (title != shownTitle) {
        window->setTitle(title);
        shownTitle = title;
    }
    window->clear(sf::Color::Black);
    // The counter runs from 0 to 15 and must advance once per frame: drawTileRange hides the
    // blinking tiles while it is above 7.
    xrayBlink = (xrayBlink + 1) % 16;
    const LevelData* w = world();
    // The range follows the window's size in whole tiles: 720 by 560 gives 45 columns and (560 -
    // 176) / 16 = 24 rows.
    drawTiles(0, 0, window->getSize().x / 16, (window->getSize().y - TOP_OFFSET) / 16, 2, *window, false);
    for (unsigned int i = 0; i < w->getTriggerNumber(); ++i) {
        Trigger t = w->getTriggerAtPosition(i);
        // Triggers are stored in tiles, while drawTrigger expects pixels at the given scale. The
        // factor 16 belongs to scale 2, so the two must change together.
        drawTrigger(t.x1 * 16, t.y1 * 16, t.x2 * 16, t.y2 * 16, 2, *window);
    }
    drawSavePoints();
    if (currentTool == TOOL_TYPING) {
        typingBlink = (typingBlink + 1) % 30;
        if (typingBlink < 15) {
            window->draw(sfShapeRectangle((typingCursor.x - scrollX) * 16.0f,
                                          topOffset + (typingCursor.y - scrollY) * 16.0f, 14, 14,
                                          sf::Color::White, 1, sf::Color::Black));
        }
    }
    if (currentTool == TOOL_TRIGGERS && triggerPending) {
        // The second end is not placed yet, so it follows the tile under the mouse.
        drawTrigger(triggerFirst.x * 16, triggerFirst.y * 16, mouseTile.x * 16, mouseTile.y * 16, 2, *window);
    }
    drawEditPreviews();
    // The order from here on decides what covers what. The panel comes after the world and the
    // previews, so parts of them that reach above the editing area end up beneath it; palette and
    // map cover the world, and the text dialog goes over all of these.
    drawPanel();
    drawBars();
    drawChunkGrid();
    drawPointerInfo();
    if (modal == MODAL_NONE) {
        int k = slotAt(mousePixel.x, mousePixel.y, HOTBAR_Y, static_cast<int>(EditorTables::HOTBAR_SIZE));
        if (k >= 0) drawLabel(getTileName(hotbar[k].tile), mousePixel.x + 32.0f, mousePixel.y + 32.0f);
    }
    if (modal == MODAL_PALETTE) drawPalette();
    if (modal == MODAL_MAP) drawMap();
    drawBarLabel();
    if (modal == MODAL_PICKER && pickerVisible) drawPicker();
    drawCounters();
    if (modal == MODAL_TEXT) drawTextDialog();
    if (exportJob) drawExportProgress();
    window->display();
}
