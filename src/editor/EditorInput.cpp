// The editor's input: window events, mouse buttons, keys, scrolling and the frame steps.
#include <algorithm>
#include <cstdio>

#include <SFML/Graphics/RenderWindow.hpp>

#include "editor/Editor.h"
#include "world/LevelData.h"

namespace {
// Longest text the in-window dialogs take (a save point name is stored as a file string).
const std::size_t MAX_TEXT_INPUT = 255;
}  // namespace

void Editor::beginFrame() {
    // The text cursor blinks: hidden for 16 frames, then shown until the counter passes 30.
    ++cursorCounter;
    if (cursorCounter < 16) {
        textCursor.clear();
    } else {
        textCursor = "_";
        if (cursorCounter > 30) cursorCounter = 0;
    }
    for (MouseButton& b : mouse) b.pressed = b.released = false;
    returnFlag = false;
    strokeSamples.clear();
}

bool Editor::anyButtonHeld() const { return mouse[LEFT].held || mouse[RIGHT].held || mouse[MIDDLE].held; }

bool Editor::closeOpenThing() {
    switch (modal) {
        case MODAL_PALETTE:
            modal = MODAL_NONE;
            reassignSlot = -1;
            return true;
        case MODAL_PICKER:
            modal = MODAL_NONE;
            pickerVisible = pickerOpenedThisFrame = false;
            return true;
        case MODAL_TEXT: discardTextDialog(); return true;
        case MODAL_MAP: modal = MODAL_NONE; return true;
        case MODAL_EXPORT: cancelExport(); return true;
        default: break;
    }
    if (pasting || shapeDragging || hasSelection || triggerPending) {
        pasting = shapeDragging = hasSelection = selecting = triggerPending = false;
        return true;
    }
    return false;
}

void Editor::handleEvent(const sf::Event& e) {
    switch (e.type) {
        case sf::Event::LostFocus:
            focus = false;
            shiftHeld = false;
            ctrlHeld = false;
            break;
        case sf::Event::GainedFocus: focus = true; break;
        case sf::Event::TextEntered: onTextEntered(e.text.unicode); break;
        case sf::Event::KeyPressed:
            if (e.key.code == sf::Keyboard::LControl || e.key.code == sf::Keyboard::RControl) ctrlHeld = true;
            if (e.key.control && shortcut(e.key.code, e.key.shift)) break;
            if (e.key.code == sf::Keyboard::Escape) {
                // Escape first closes what is open over the world; only then does it leave.
                if (!closeOpenThing()) leave();
            } else {
                onKeyPressed(e.key.code);
            }
            break;
        case sf::Event::KeyReleased:
            if (e.key.code == sf::Keyboard::LShift) shiftHeld = false;
            if (e.key.code == sf::Keyboard::LControl || e.key.code == sf::Keyboard::RControl) ctrlHeld = false;
            break;
        case sf::Event::Closed: leave(); break;
        case sf::Event::MouseButtonPressed:
        case sf::Event::MouseButtonReleased: {
            int b = e.mouseButton.button == sf::Mouse::Left    ? LEFT
                    : e.mouseButton.button == sf::Mouse::Right ? RIGHT
                    : e.mouseButton.button == sf::Mouse::Middle ? MIDDLE
                                                                : -1;
            if (b < 0) break;
            mousePixel = {e.mouseButton.x, e.mouseButton.y};
            updateMouseTile();
            bool down = e.type == sf::Event::MouseButtonPressed;
            // A stroke's positions run from its press to its release: moves before the press
            // in the same frame are not part of it.
            if (down && !anyButtonHeld()) strokeSamples.clear();
            strokeSamples.push_back(mousePixel);
            if (down) mouse[b].pressed = true;
            else mouse[b].released = true;
            mouse[b].held = down;
            break;
        }
        case sf::Event::MouseMoved:
            mousePixel = {e.mouseMove.x, e.mouseMove.y};
            updateMouseTile();
            // Every position of the frame counts: a fast stroke must paint the tiles between.
            if (anyButtonHeld()) strokeSamples.push_back(mousePixel);
            break;
        default: break;
    }
}

bool Editor::shortcut(sf::Keyboard::Key key, bool shift) {
    // The menu bar's commands, blocked where the menu bar is (colour picker, text dialog).
    const bool menuFree = modal != MODAL_PICKER && modal != MODAL_TEXT && modal != MODAL_EXPORT;
    unsigned char item = 0;
    switch (key) {
        case sf::Keyboard::N: item = MENUITEM_NEW; break;
        case sf::Keyboard::O: item = MENUITEM_OPEN; break;
        case sf::Keyboard::S: item = shift ? MENUITEM_SAVEAS : MENUITEM_SAVE; break;
        case sf::Keyboard::Z: item = shift ? MENUITEM_REDO : MENUITEM_UNDO; break;
        case sf::Keyboard::Y: item = MENUITEM_REDO; break;
        case sf::Keyboard::C:
        case sf::Keyboard::X:
        case sf::Keyboard::V:
            if (modal != MODAL_NONE) return true;
            if (key == sf::Keyboard::C) copySelection();
            if (key == sf::Keyboard::X) cutSelection();
            if (key == sf::Keyboard::V) startPaste();
            return true;
        default: return false;
    }
    if (menuFree) menuAction(item);
    return true;
}

void Editor::onTextEntered(unsigned int code) {
    std::printf("TEXT %i\n", static_cast<int>(code & 0xFF));
    // A letter typed with Ctrl held belongs to a shortcut, never to the text or the world.
    if (ctrlHeld) return;
    if (code > 31 && code != 127 && code < 256 && textInput.size() < MAX_TEXT_INPUT) {
        textInput += static_cast<char>(code);
    }
    if (currentTool == TOOL_TYPING) typeCharacter(code);
}

void Editor::onKeyPressed(sf::Keyboard::Key key) {
    std::printf("KEY %i\n", static_cast<int>(key));
    bool typing = currentTool == TOOL_TYPING;
    switch (key) {
        case sf::Keyboard::LShift: shiftHeld = true; break;
        case sf::Keyboard::Return:
            returnFlag = true;
            if (typing) ++typingCursor.y;
            break;
        case sf::Keyboard::BackSpace:
            std::printf("    BACK\n");
            if (!textInput.empty()) textInput.pop_back();
            if (typing) typingBackspace();
            break;
        case sf::Keyboard::Delete:
            if (modal == MODAL_NONE) clearSelection();
            break;
        case sf::Keyboard::Left:
        case sf::Keyboard::Right:
        case sf::Keyboard::Up:
        case sf::Keyboard::Down:
            if (typing) {
                if (key == sf::Keyboard::Left && typingCursor.x > 0) --typingCursor.x;
                if (key == sf::Keyboard::Right) ++typingCursor.x;
                if (key == sf::Keyboard::Up && typingCursor.y > 0) --typingCursor.y;
                if (key == sf::Keyboard::Down) ++typingCursor.y;
            } else if (modal == MODAL_NONE) {
                scroll(key);
            }
            break;
        default:
            // Letters choose tools; with the typing tool they are typed instead.
            if (!typing && modal == MODAL_NONE) toolKey(key);
            break;
    }
}

void Editor::toolKey(sf::Keyboard::Key key) {
    for (std::size_t i = 0; i < EditorTables::BAR_KEY_COUNT; ++i) {
        const EditorTables::BarKey& k = EditorTables::BAR_KEYS[i];
        if (k.key != key) continue;
        if (k.id == MENUITEM_PLAY) {
            playWorld(shiftHeld);
        } else if (k.id == MENUITEM_MAP) {
            toggleMap();
        } else if (k.id == COMMAND_VIEW_NUMBERS) {
            showViewNumbers = !showViewNumbers;
        } else if (k.id == TOOL_COLOR) {
            modal = MODAL_PICKER;
            pickerOpenedThisFrame = true;
        } else if (k.id == TOOL_PICK) {
            pickUnderPointer();
        } else if (k.id == TOOL_EXPORT) {
            exportImage();
        } else {
            selectTool(k.id);
        }
        return;
    }
}

void Editor::scroll(sf::Keyboard::Key key) {
    // One press moves the view by one chunk.
    const int cw = LevelData::CHUNK_W, ch = LevelData::CHUNK_H;
    if (key == sf::Keyboard::Left) scrollTo(scrollX - cw, scrollY);
    if (key == sf::Keyboard::Right) scrollTo(scrollX + cw, scrollY);
    if (key == sf::Keyboard::Up) scrollTo(scrollX, scrollY - ch);
    if (key == sf::Keyboard::Down) scrollTo(scrollX, scrollY + ch);
}

void Editor::scrollTo(int x, int y) {
    // The view stops where its last chunk column (row) is the world's last one.
    scrollX = std::max(0, std::min(x, MAX_SCROLL_X));
    scrollY = std::max(0, std::min(y, MAX_SCROLL_Y));
    updateMouseTile();
}

sf::Vector2i Editor::tileAtPixel(sf::Vector2i p) const {
    // Division truncates towards zero, as the editing area test below relies on.
    return {p.x / TILE_PIXELS + scrollX, (p.y - topOffset) / TILE_PIXELS + scrollY};
}

void Editor::updateMouseTile() {
    mouseTile = tileAtPixel(mousePixel);
    if (pixelInEditingArea(mousePixel) && mouseTile.y >= 0) lastWorldTile = mouseTile;
}

void Editor::toggleMap() {
    if (modal == MODAL_MAP) {
        modal = MODAL_NONE;
    } else if (modal == MODAL_NONE) {
        modal = MODAL_MAP;
        mapOpenedThisFrame = true;
    }
}

sf::FloatRect Editor::mapArea() {
    // The whole grid, scaled to the window's width, in the middle of the editing area.
    const float scale = static_cast<float>(WINDOW_WIDTH) / LevelData::WIDTH;
    const float h = LevelData::HEIGHT * scale;
    return {0, TOP_OFFSET + (WINDOW_HEIGHT - TOP_OFFSET - h) / 2, static_cast<float>(WINDOW_WIDTH), h};
}

sf::Vector2i Editor::mapTileAt(sf::Vector2i p) {
    const sf::FloatRect area = mapArea();
    const float scale = area.width / LevelData::WIDTH;
    return {static_cast<int>((p.x - area.left) / scale), static_cast<int>((p.y - area.top) / scale)};
}

void Editor::mapInput() {
    if (modal != MODAL_MAP || mapOpenedThisFrame || !pressed(LEFT)) return;
    const sf::FloatRect area = mapArea();
    if (area.contains(static_cast<float>(mousePixel.x), static_cast<float>(mousePixel.y))) {
        // The view centres on the tile clicked, as far as the world's edges let it.
        const sf::Vector2i t = mapTileAt(mousePixel);
        scrollTo(t.x - VIEW_TILES_X / 2, t.y - VIEW_TILES_Y / 2);
        modal = MODAL_NONE;
        clearButton(LEFT);
    } else if (mousePixel.y >= TOP_OFFSET) {
        modal = MODAL_NONE;
        clearButton(LEFT);
    }
}

void Editor::panInput() {
    if (modal != MODAL_NONE || !(held(MIDDLE) || mouse[MIDDLE].released)) return;
    if (pressed(MIDDLE)) {
        panPixel = mousePixel;
        panScroll = {scrollX, scrollY};
        return;
    }
    // The world follows the pointer, one tile for every 16 pixels dragged.
    const sf::Vector2i moved = mousePixel - panPixel;
    scrollTo(panScroll.x - moved.x / TILE_PIXELS, panScroll.y - moved.y / TILE_PIXELS);
}

bool Editor::pixelInEditingArea(sf::Vector2i p) const {
    // Only what the window shows: a drag past its edge must not reach tiles out of sight.
    return p.x >= 0 && p.x < WINDOW_WIDTH && p.y >= topOffset && p.y < WINDOW_HEIGHT;
}

bool Editor::inEditingArea() const { return pixelInEditingArea(mousePixel) && mouseTile.y >= 0; }

void Editor::clearButton(Button b) { mouse[b] = MouseButton(); }

void Editor::applyInput() {
    if (!focus) {
        for (MouseButton& b : mouse) b = MouseButton();
    }
    textDialogInput();
    mapInput();
    panInput();
    undoStep();
    applyTool();
    toolBarClicks();
    hotbarClicks();
    paletteClicks();
    pickerClicks();
    menuBarClicks();
}

void Editor::endFrame() {
    // A stroke, a fill or a click ends its undo step once every button is up.
    if (history.isOpen() && !typingStep && !anyButtonHeld()) commitEdit();
    if (pickerOpenedThisFrame) {
        pickerVisible = true;
        pickerOpenedThisFrame = false;
    }
    mapOpenedThisFrame = false;
    // Changed work is written to the recovery file once a minute while it stays unsaved.
    if (!dirty) {
        framesSinceAutosave = 0;
    } else if (++framesSinceAutosave >= autosaveFrames) {
        framesSinceAutosave = 0;
        autosave();
    }
    previousTile = mouseTile;
}

void Editor::runFrame(const std::vector<sf::Event>& events) {
    beginFrame();
    for (const sf::Event& e : events) handleEvent(e);
    applyInput();
    endFrame();
}

void Editor::update() {
    beginFrame();
    if (window) {
        sf::Event e;
        while (window->pollEvent(e)) handleEvent(e);
    }
    applyInput();
    exportFrame();
    if (window && window->isOpen()) drawFrame();
    endFrame();
}
