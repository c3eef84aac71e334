// The editing tools, the tool bar, the hotbar with its tile palette, the colour picker and the
// two in-window text dialogs.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/Editor.h"
#include "world/LevelData.h"

namespace {
// Tiles whose colour is fixed by their look.
bool colourIsFixed(unsigned char tile) {
    return tile == TILE_PLAYER || tile == TILE_MAGMA || tile == TILE_WATER ||
           tile == TILE_HIGGSJELLO;
}

// Leading decimal digits of `text` as a view id: 0 without digits, at most 255.
unsigned char parseViewID(const std::string& text) {
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        if (value > 255) return 255;
    }
    return static_cast<unsigned char>(value);
}

bool inSquare(int x, int y, int left, int top, int size) {
    return x >= left && x < left + size && y >= top && y < top + size;
}
}  // namespace

int Editor::slotAt(int x, int y, int rowY, int count) {
    if (y < rowY || y >= rowY + SLOT_SIZE || x < 8) return -1;
    int k = (x - 8) / SLOT_STEP;
    if (k >= count || x >= 8 + SLOT_STEP * k + SLOT_SIZE) return -1;
    return k;
}

void Editor::undoStep() {
    int presses = (pressed(LEFT) ? 1 : 0) + (pressed(RIGHT) ? 1 : 0);
    // Typed letters are one step until the next click, wherever it goes.
    if (presses > 0 && typingStep) commitEdit();
    if (modal != MODAL_NONE || !inEditingArea() || presses == 0) return;
    std::printf("\tYodawg\n");
    previousTile = {-5000, -5000};
    strokeActive = false;
    beginEdit();
}

void Editor::beginEdit() {
    commitEdit();
    history.begin(*world());
}

void Editor::commitEdit() {
    typingStep = false;
    if (!history.isOpen()) return;
    history.commit(*world());
    updateDirty();
    // The world's own per-cell records are not used: the history holds the steps.
    world()->clearUndoes();
}

void Editor::undo() {
    commitEdit();
    if (history.undo(*world())) updateDirty();
}

void Editor::redo() {
    commitEdit();
    if (history.redo(*world())) updateDirty();
}

void Editor::markSaved() {
    savedState = history.state();
    savedStateKnown = true;
    dirty = false;
}

void Editor::updateDirty() {
    // A click that changed nothing, or undoing back to the saved world, leaves it unchanged.
    dirty = !(savedStateKnown && history.state() == savedState);
}

void Editor::applyTool() {
    LevelData* w = world();
    const bool free = modal == MODAL_NONE;
    const bool area = inEditingArea();
    const int x = mouseTile.x, y = mouseTile.y;
    if (pasteInput()) return;
    if (ctrlHeld && pressed(RIGHT) && free && area) {
        // Ctrl and the right button pick the tile under the pointer instead of erasing it.
        pickUnderPointer();
        clearButton(RIGHT);
    }
    switch (currentTool) {
        case TOOL_PENCIL: pencil(); break;
        case TOOL_RECTANGLE:
        case TOOL_LINE: shapeTool(); break;
        case TOOL_SELECT: selectTool(); break;
        case TOOL_FILL:
            if (pressed(LEFT) && free && area) {
                dirty = true;
                // The history compares the world before and after; per-cell records of a
                // whole-world fill would only cost memory.
                w->setInEditor(false);
                w->fill(x, y, hotbar[selectedSlot].tile, hotbar[selectedSlot].colour);
                w->setInEditor(true);
            }
            break;
        case TOOL_TRIGGERS:
            if (pressed(LEFT) && free && area) {
                dirty = true;
                if (!triggerPending) {
                    triggerPending = true;
                    triggerFirst = mouseTile;
                } else {
                    w->addTrigger(triggerFirst.x, triggerFirst.y, x, y);
                    triggerPending = false;
                }
            } else if (held(RIGHT) && free && area) {
                // Only in the editing area: a right click on the hotbar must not delete the
                // triggers of the row under the panel.
                dirty = true;
                w->deleteTrigger(x, y);
            }
            break;
        case TOOL_VIEWS:
            if (pressed(LEFT) && free && area) {
                clearButton(LEFT);
                dialogChunk = {x / LevelData::CHUNK_W, y / LevelData::CHUNK_H};
                std::printf("View position for ID changing: %i, %i\n", dialogChunk.x, dialogChunk.y);
                textInput = std::to_string(w->getViewID(dialogChunk.x, dialogChunk.y));
                openTextDialog(DIALOG_VIEW_ID);
            }
            break;
        case TOOL_SAVEPOINTS:
            if (pressed(LEFT) && free && area) {
                clearButton(LEFT);
                dialogTarget = mouseTile;
                textInput = w->getSavePointNameFromPosition(x, y);
                openTextDialog(DIALOG_SAVEPOINT);
            }
            break;
        case TOOL_TYPING:
            if (pressed(LEFT) && area) typingCursor = mouseTile;
            break;
        default: break;
    }
}


void Editor::pencil() {
    // A press counts even when the button came up again in the same frame (a fast click), and
    // the positions up to a release still belong to the stroke.
    const bool left = held(LEFT) || pressed(LEFT) || (strokeActive && mouse[LEFT].released);
    const bool right = held(RIGHT) || pressed(RIGHT) || (strokeActive && mouse[RIGHT].released);
    if (modal != MODAL_NONE || (!left && !right)) {
        strokeActive = false;
        return;
    }
    std::vector<sf::Vector2i> samples = strokeSamples;
    if (held(LEFT) || held(RIGHT)) samples.push_back(mousePixel);
    for (const sf::Vector2i& pixel : samples) {
        if (!pixelInEditingArea(pixel)) continue;
        const sf::Vector2i tile = tileAtPixel(pixel);
        if (tile.y < 0) continue;
        if (!strokeActive) {
            pencilAt(tile.x, tile.y, left, right);
            strokeActive = true;
        } else if (tile != strokeLast) {
            // Both ends are in sight, so every tile between them is too.
            std::vector<sf::Vector2i> line = lineTiles(strokeLast, tile);
            for (std::size_t i = 1; i < line.size(); ++i) pencilAt(line[i].x, line[i].y, left, right);
        }
        strokeLast = tile;
    }
}

void Editor::pencilAt(int x, int y, bool left, bool right) {
    LevelData* w = world();
    if (left) {
        dirty = true;
        const TileWithColour slot = hotbar[selectedSlot];
        if (shiftHeld) {
            w->setExtraBit(x, y, 0, 1);
        } else if (slot.tile == TILE_PLAYER) {
            w->setPlayerStart(x, y);
        } else if (slot.tile == TILE_STEEL || slot.tile == TILE_TUBE_CROSS) {
            w->set(x, y, slot.tile);
            w->setColor(x, y, slot.colour);
            reshapeAround(x, y, false);
        } else if (slot.tile == TILE_MAGMA) {
            w->set(x, y, TILE_MAGMA);
            w->setColor(x, y, 15);
        } else {
            w->set(x, y, slot.tile);
            w->setColor(x, y, slot.colour);
        }
    }
    if (right) {
        dirty = true;
        if (shiftHeld) {
            w->setExtraBit(x, y, 0, 0);
        } else {
            erase(x, y);
        }
    }
}

void Editor::erase(int x, int y) {
    LevelData* w = world();
    auto clearAt = [w](int cx, int cy) {
        w->set(cx, cy, 0);
        w->setColor(cx, cy, 0);
    };
    // A lander covers 2 x 2 tiles and a slug boss 4 x 4 from their top left tile: a click on any
    // of their tiles finds that corner.
    const sf::Vector2i landerCorners[] = {{x, y}, {x, y - 1}, {x - 1, y}, {x - 1, y - 1}};
    for (const sf::Vector2i& p : landerCorners) {
        if (w->get(p.x, p.y) == TILE_LANDER) {
            clearAt(p.x, p.y);
            break;
        }
    }
    bool slugFound = false;
    for (int i = 0; i < 4 && !slugFound; ++i) {
        for (int j = 0; j < 4 && !slugFound; ++j) {
            if (w->get(x - i, y - j) == TILE_SLUGBOSS) {
                clearAt(x - i, y - j);
                slugFound = true;
            }
        }
    }
    bool tube = LevelData::is_tube(w->get(x, y));
    clearAt(x, y);
    if (tube) reshapeAround(x, y, true);
}

void Editor::reshapeAround(int x, int y, bool neighboursOnly) {
    LevelData* w = world();
    const sf::Vector2i around[] = {{x, y}, {x - 1, y}, {x, y - 1}, {x + 1, y}, {x, y + 1}};
    for (const sf::Vector2i& p : around) {
        if (neighboursOnly && p == sf::Vector2i(x, y)) continue;
        w->regrid(p.x, p.y);
    }
}

void Editor::typeCharacter(unsigned int code) {
    if (code == ' ') {
        ++typingCursor.x;
        return;
    }
    unsigned char tile = EditorTables::letterTileFor(code);
    if (tile == 0) return;
    if (!typingStep) {
        beginEdit();
        typingStep = true;
    }
    world()->set(typingCursor.x, typingCursor.y, tile);
    world()->setColor(typingCursor.x, typingCursor.y, 15);
    ++typingCursor.x;
    // Typed letters are part of the world: leaving must offer to save them.
    dirty = true;
}

void Editor::typingBackspace() {
    LevelData* w = world();
    int left = typingCursor.x - 1;
    // The cursor stays inside the world, like the arrow keys keep it.
    if (left < 0 || !LevelData::isASCII(w->get(left, typingCursor.y))) return;
    if (!typingStep) {
        beginEdit();
        typingStep = true;
    }
    typingCursor.x = left;
    w->set(left, typingCursor.y, 0);
    dirty = true;
}

void Editor::toolBarClicks() {
    if (!pressed(LEFT) || modal != MODAL_NONE) return;
    int k = slotAt(mousePixel.x, mousePixel.y, TOOL_Y, static_cast<int>(tools.size()));
    if (k < 0) return;
    unsigned char id = tools[k].id;
    if (id == TOOL_EXPORT) {
        exportImage();
    } else if (id == TOOL_COLOR) {
        modal = MODAL_PICKER;
        pickerOpenedThisFrame = true;
    } else {
        selectTool(id);
    }
}

void Editor::selectTool(unsigned char id) {
    // Choosing the rectangle again switches between its outline and filled forms.
    if (id == TOOL_RECTANGLE && currentTool == TOOL_RECTANGLE) rectFilled = !rectFilled;
    currentTool = id;
    shapeDragging = false;
    selecting = false;
}

void Editor::hotbarClicks() {
    if (modal != MODAL_NONE) return;
    int k = slotAt(mousePixel.x, mousePixel.y, HOTBAR_Y, static_cast<int>(EditorTables::HOTBAR_SIZE));
    if (k < 0) return;
    if (pressed(LEFT) && !pressed(RIGHT)) {
        selectedSlot = k;
    } else if (pressed(RIGHT) && !pressed(LEFT)) {
        reassignSlot = k;
        modal = MODAL_PALETTE;
        std::printf("SWITCHING TO BAR VIEW THING\n");
    }
}

void Editor::paletteClicks() {
    if (modal != MODAL_PALETTE || !pressed(LEFT) || pressed(RIGHT) || reassignSlot < 0) return;
    for (std::size_t k = 0; k < EditorTables::PALETTE_SIZE; ++k) {
        int left = 8 + SLOT_STEP * static_cast<int>(k % 12);
        int top = 184 + SLOT_STEP * static_cast<int>(k / 12);
        if (!inSquare(mousePixel.x, mousePixel.y, left, top, SLOT_SIZE)) continue;
        hotbar[reassignSlot] = palette[k];
        modal = MODAL_NONE;
        clearButton(LEFT);
        reassignSlot = -1;
        return;
    }
}

void Editor::pickerClicks() {
    if (modal != MODAL_PICKER || !pickerVisible || !pressed(LEFT)) return;
    const int x = mousePixel.x, y = mousePixel.y;
    bool close = x < 48 || x > 584 || y < 48 || y > 192;
    for (std::size_t i = 0; i < EditorTables::COLOUR_COUNT && !close; ++i) {
        int left = 64 + SLOT_STEP * static_cast<int>(i % 8);
        int top = 64 + SLOT_STEP * static_cast<int>(i / 8);
        if (!inSquare(x, y, left, top, SLOT_SIZE)) continue;
        if (!colourIsFixed(hotbar[selectedSlot].tile)) hotbar[selectedSlot].colour = colours[i];
        close = true;
    }
    if (!close) return;
    modal = MODAL_NONE;
    pickerVisible = false;
    // The press is spent: it must not also work the menu bar under the picker.
    clearButton(LEFT);
}

void Editor::openTextDialog(DialogKind kind) {
    dialogKind = kind;
    modal = MODAL_TEXT;
}

void Editor::closeTextDialog() {
    dialogKind = DIALOG_NONE;
    modal = MODAL_NONE;
    mouse[LEFT].held = false;
    returnFlag = false;
    textInput.clear();
}

void Editor::confirmTextDialog() {
    LevelData* w = world();
    beginEdit();
    if (dialogKind == DIALOG_VIEW_ID) {
        w->setViewID(dialogChunk.x, dialogChunk.y, parseViewID(textInput));
        dirty = true;
    } else if (dialogKind == DIALOG_SAVEPOINT && textInput != LevelData::SPAWN_NAME) {
        // The player start's stand-in name is shown for the start but never stored.
        w->setSavePoint(dialogTarget.x, dialogTarget.y, textInput);
        dirty = true;
    }
    commitEdit();
    closeTextDialog();
}

void Editor::discardTextDialog() { closeTextDialog(); }

void Editor::textDialogInput() {
    if (modal != MODAL_TEXT) return;
    const sf::Vector2f at(static_cast<float>(mousePixel.x), static_cast<float>(mousePixel.y));
    const sf::Vector2f set = setButtonCentre(), discard = discardButtonCentre();
    // The buttons act on the press, so a click of any length works.
    if (returnFlag || (pressed(LEFT) && buttonBox(set.x, set.y, "set").contains(at))) {
        confirmTextDialog();
        clearButton(LEFT);
    } else if (pressed(LEFT) && buttonBox(discard.x, discard.y, "discard").contains(at)) {
        discardTextDialog();
        clearButton(LEFT);
    }
}
