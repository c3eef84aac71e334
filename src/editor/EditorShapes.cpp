// The rectangle, line and selection tools, copy, cut, paste and delete of a selection, and
// picking the tile under the pointer into the hotbar.
#include <algorithm>
#include <cstdlib>

#include "editor/Editor.h"
#include "world/LevelData.h"

namespace {
// Both corner tiles belong to the rectangle, hence the + 1, and the corners may come in either
// order: (5, 2) and (3, 2) give left 3, top 2, width 3, height 1. The same tile twice gives 1 by
// 1, so the result is never empty.
sf::IntRect spanning(sf::Vector2i a, sf::Vector2i b) {
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    return {left, top, std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1};
}
bool inside(const sf::IntRect& r, int x, int y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}
}  // namespace

// Bresenham's line, with both ends included. From (0, 0) to (3, 1) err starts at 2 and the tiles
// are (0, 0), (1, 0), (2, 1), (3, 1).
std::vector<sf::Vector2i> Editor::lineTiles(sf::Vector2i a, sf::Vector2i b) {
    // Each tile is a step to one of the eight neighbours of the one before.
    std::vector<sf::Vector2i> out;
    // dy is kept negative so that one err can weigh steps in x against steps in y.
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (sf::Vector2i p = a;;) {
        out.push_back(p);
        // Tested after the push, so the end tile is in the list and a line from a tile to itself
        // has one tile.
        if (p == b) break;
        // Taken once, before err changes: both tests below must see the same value, and when both
        // pass the step is diagonal.
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            p.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            p.y += sy;
        }
    }
    return out;
}

// The tiles of the shape being dragged, worked out afresh from the anchor and the current end;
// empty when there is no drag.
std::vector<sf::Vector2i> Editor::shapeTiles() const {
    if (!shapeDragging) return {};
    if (currentTool == TOOL_LINE) return lineTiles(shapeAnchor, shapeEnd);
    std::vector<sf::Vector2i> out;
    const sf::IntRect r = spanning(shapeAnchor, shapeEnd);
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            // An outline of 4 by 3 keeps 10 of its 12 tiles; one that is a single tile wide or
            // high is all edge.
            const bool edge = x == r.left || y == r.top || x == r.left + r.width - 1 || y == r.top + r.height - 1;
            if (rectFilled || edge) out.push_back({x, y});
        }
    }
    return out;
}

sf::Vector2i Editor::visibleMouseTile() const {
    // A drag past the window's edge keeps to the tiles in sight.
    const int x = std::max(scrollX, std::min(mouseTile.x, scrollX + VIEW_TILES_X - 1));
    const int y = std::max(scrollY, std::min(mouseTile.y, scrollY + VIEW_TILES_Y - 1));
    return {x, y};
}

// A press fixes the anchor, each further call moves the end, and the release draws. An open dialog
// blocks only the start of a drag.
void Editor::shapeTool() {
    const bool free = modal == MODAL_NONE;
    if (!shapeDragging && free && inEditingArea() && (pressed(LEFT) || pressed(RIGHT))) {
        shapeDragging = true;
        // The button that started the drag is remembered, as only its release ends the shape; left
        // wins when both are pressed.
        shapeErase = !pressed(LEFT);
        shapeAnchor = mouseTile;
    }
    if (!shapeDragging) return;
    shapeEnd = visibleMouseTile();
    const Button b = shapeErase ? RIGHT : LEFT;
    if (held(b)) return;
    // Released (in this frame or a fast click within it): the shape is drawn as the pencil would.
    for (const sf::Vector2i& t : shapeTiles()) pencilAt(t.x, t.y, !shapeErase, shapeErase);
    // Cleared only after the drawing, because shapeTiles returns nothing once the drag is over.
    shapeDragging = false;
}

void Editor::selectTool() {
    if (modal != MODAL_NONE) return;
    if (pressed(RIGHT) && inEditingArea()) {
        hasSelection = selecting = false;
        return;
    }
    if (pressed(LEFT) && inEditingArea()) {
        // The selection exists from the press on, so a plain click selects one tile.
        selecting = hasSelection = true;
        selectionAnchor = mouseTile;
    }
    if (!selecting) return;
    selection = spanning(selectionAnchor, visibleMouseTile());
    // Comes after the rectangle is updated, so the position at the release still counts.
    if (!held(LEFT)) selecting = false;
}

// Tiles are stored row by row and positions relative to the selection's top left corner, which is
// how placePaste reads them. Without a selection the old clipboard stays.
void Editor::copySelection() {
    if (!hasSelection) return;
    const LevelData* w = world();
    const sf::IntRect r = selection;
    clipboard = Clipboard();
    clipboard.size = {r.width, r.height};
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            clipboard.tiles.push_back(w->get(x, y));
            clipboard.extras.push_back(w->getExtra(x, y));
        }
    }
    // Triggers and save points go along when they lie wholly inside.
    for (unsigned int i = 0; i < w->getTriggerNumber(); ++i) {
        Trigger t = w->getTriggerAtPosition(i);
        if (inside(r, t.x1, t.y1) && inside(r, t.x2, t.y2)) {
            // With the selection's corner at (10, 5), a trigger from (12, 6) to (14, 8) is stored
            // as (2, 1) to (4, 3).
            clipboard.triggers.push_back({t.x1 - r.left, t.y1 - r.top, t.x2 - r.left, t.y2 - r.top});
        }
    }
    for (unsigned int i = 0; i < w->getSavePointCount(); ++i) {
        sf::Vector2i p = w->getSavePointPositionFromIndex(i);
        if (inside(r, p.x, p.y)) {
            clipboard.savePoints.emplace_back(w->getSavePointNameFromIndex(i), p - sf::Vector2i(r.left, r.top));
        }
    }
}

// Empties the tiles, extras, triggers and save points as one undo step; the selection rectangle
// itself stays.
void Editor::clearSelection() {
    if (!hasSelection) return;
    LevelData* w = world();
    const sf::IntRect r = selection;
    beginEdit();
    for (int y = r.top; y < r.top + r.height; ++y) {
        for (int x = r.left; x < r.left + r.width; ++x) {
            w->set(x, y, 0);
            w->setExtra(x, y, 0);
        }
    }
    for (unsigned int i = w->getTriggerNumber(); i-- > 0;) {
        Trigger t = w->getTriggerAtPosition(i);
        if (!inside(r, t.x1, t.y1) || !inside(r, t.x2, t.y2)) continue;
        // deleteTrigger takes every trigger at that end; the ones reaching outside come back.
        std::vector<Trigger> keep;
        for (unsigned int j = 0; j < w->getTriggerNumber(); ++j) {
            Trigger o = w->getTriggerAtPosition(j);
            const bool atEnd = (o.x1 == t.x1 && o.y1 == t.y1) || (o.x2 == t.x1 && o.y2 == t.y1);
            if (atEnd && !(inside(r, o.x1, o.y1) && inside(r, o.x2, o.y2))) keep.push_back(o);
        }
        w->deleteTrigger(t.x1, t.y1);
        for (const Trigger& o : keep) w->addTrigger(o.x1, o.y1, o.x2, o.y2);
        // One deletion can remove several triggers, so the index is brought back within the new
        // count: at i = 4 with 3 left, the loop goes on with 2.
        i = std::min(i, w->getTriggerNumber());
    }
    for (unsigned int i = w->getSavePointCount(); i-- > 0;) {
        sf::Vector2i p = w->getSavePointPositionFromIndex(i);
        if (inside(r, p.x, p.y)) w->setSavePoint(p.x, p.y, "");
    }
    commitEdit();
}

// The copy must come first, since clearing erases what it reads.
void Editor::cutSelection() {
    copySelection();
    clearSelection();
}

// Only arms the paste; the click handled in pasteInput places it. The clipboard is kept, so it can
// be pasted again.
void Editor::startPaste() {
    if (clipboard.tiles.empty()) return;
    pasting = true;
    hasSelection = selecting = false;
}

// `at` receives the top left tile. Empty clipboard tiles overwrite the world too.
void Editor::placePaste(sf::Vector2i at) {
    LevelData* w = world();
    beginEdit();
    for (int j = 0; j < clipboard.size.y; ++j) {
        for (int i = 0; i < clipboard.size.x; ++i) {
            const std::size_t k = static_cast<std::size_t>(j * clipboard.size.x + i);
            w->set(at.x + i, at.y + j, clipboard.tiles[k]);
            w->setExtra(at.x + i, at.y + j, clipboard.extras[k]);
        }
    }
    for (const Trigger& t : clipboard.triggers) w->addTrigger(t.x1 + at.x, t.y1 + at.y, t.x2 + at.x, t.y2 + at.y);
    for (const auto& p : clipboard.savePoints) {
        // Names are unique: a copy beside its original takes the next free number.
        std::string name = p.first;
        // A name already held by the very tile pasted onto is kept. Otherwise "cave" becomes "cave
        // 2", then "cave 3", until one is free.
        for (int n = 2; w->getSavePointPositionFromName(name) != sf::Vector2i(-1, -1) &&
                        w->getSavePointPositionFromName(name) != p.second + at;
             ++n) {
            name = p.first + " " + std::to_string(n);
        }
        w->setSavePoint(p.second.x + at.x, p.second.y + at.y, name);
    }
    commitEdit();
    // The pasted area becomes the selection, ready to be copied, cut or deleted.
    selection = {at.x, at.y, clipboard.size.x, clipboard.size.y};
    hasSelection = true;
}

// Returns true when a click was used up; the button is then cleared so that code running later in
// the frame does not act on the same press. A left press outside the editing area leaves the paste
// waiting.
bool Editor::pasteInput() {
    if (!pasting || modal != MODAL_NONE) return false;
    if (pressed(RIGHT)) {
        pasting = false;
        clearButton(RIGHT);
        return true;
    }
    if (pressed(LEFT) && inEditingArea()) {
        pasting = false;
        placePaste(mouseTile);
        clearButton(LEFT);
        return true;
    }
    return false;
}

void Editor::pickUnderPointer() {
    if (modal != MODAL_NONE || !inEditingArea()) return;
    const LevelData* w = world();
    const int x = mouseTile.x, y = mouseTile.y;
    TileWithColour picked{w->get(x, y), w->getColor(x, y)};
    // The player's start wins over the tile beneath it, and is checked before the empty test so
    // that a start on an empty tile can be picked.
    if (w->getPlayerStart() == mouseTile) picked = {TILE_PLAYER, 7};
    if (picked.tile == 0) return;
    // Shaped steel and tubes are drawn with the tile that shapes itself.
    if (LevelData::is_steel(picked.tile)) picked.tile = TILE_STEEL;
    if (LevelData::is_tube(picked.tile)) picked.tile = TILE_TUBE_CROSS;
    hotbar[selectedSlot] = picked;
}
