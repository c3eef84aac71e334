// The menu bar: new, open, save, save as, test play and undo, and leaving the editor.
#include <climits>
#include <cstdio>

#include "app/PCmain.h"
#include "editor/Editor.h"
#include "world/LevelData.h"

namespace {
const char* const WORLD_TYPE = "Data files";
const char* const WORLD_EXT = "dat";
}  // namespace

void Editor::newFile() {
    for (LevelData* w : worlds) delete w;
    worlds.assign(1, new LevelData());
    world()->setInEditor(true);
    fileName.clear();
    dirty = false;
    triggerPending = false;
}

bool Editor::openFile(const std::string& path) {
    if (!world()->loadFromFile(path)) return false;
    fileName = path;
    dirty = false;
    triggerPending = false;
    return true;
}

bool Editor::saveFile(const std::string& path) {
    bool saved = world()->saveToFile(path);
    if (saved) dirty = false;
    return saved;
}

bool Editor::saveWithDialog(bool clearUndoFirst) {
    FileDialogResult chosen = dialogs.save(WORLD_TYPE, WORLD_EXT);
    if (chosen.cancelled) return false;
    if (clearUndoFirst) world()->clearUndoes();
    saveFile(chosen.path);
    fileName = chosen.path;
    return true;
}

bool Editor::askToSave(bool clearUndoFirst) {
    if (!dirty) return true;
    int answer = dialogs.yesNoCancel("Data has been changed. Save changes?");
    if (answer == 0) return false;
    if (answer == 1) return true;
    if (!fileName.empty()) {
        if (clearUndoFirst) world()->clearUndoes();
        saveFile(fileName);
        return true;
    }
    return saveWithDialog(clearUndoFirst);
}

void Editor::menuAction(unsigned char item) {
    switch (item) {
        case MENUITEM_NEW:
            if (!askToSave(true)) return;
            newFile();
            world()->clearUndoes();
            break;
        case MENUITEM_OPEN: {
            textInput.clear();
            modal = MODAL_NONE;
            if (!askToSave(true)) return;
            FileDialogResult chosen = dialogs.open(WORLD_TYPE, WORLD_EXT);
            if (chosen.cancelled) return;
            world()->clearUndoes();
            openFile(chosen.path);
            break;
        }
        case MENUITEM_SAVE:
            if (!fileName.empty()) {
                world()->clearUndoes();
                saveFile(fileName);
            } else {
                saveWithDialog(true);
            }
            break;
        case MENUITEM_SAVEAS:
            textInput.clear();
            modal = MODAL_NONE;
            saveWithDialog(true);
            break;
        case MENUITEM_PLAY: playWorld(); break;
        case MENUITEM_UNDO: {
            // An undo that takes something back changes the world since it was last saved.
            std::size_t before = world()->getUndoRecords().size();
            world()->performUndo();
            if (world()->getUndoRecords().size() != before) dirty = true;
            break;
        }
        default: break;
    }
}

void Editor::menuBarClicks() {
    if (!pressed(LEFT) || modal == MODAL_PICKER || modal == MODAL_TEXT) return;
    int k = slotAt(mousePixel.x, mousePixel.y, MENU_Y, static_cast<int>(menuItems.size()));
    if (k < 0 || menuItems[k].id == ICON_BLANK) return;
    menuAction(menuItems[k].id);
}

void Editor::leave() {
    if (!askToSave(false)) return;
    obtainLevelFromData = false;
    PROGRAM_STATE = STATE_ENGINE;
}

void Editor::playWorld() {
    modal = MODAL_NONE;
    pickerVisible = false;
    dialogKind = DIALOG_NONE;
    obtainLevelFromData = true;
    LevelData* w = world();
    w->clearBackups();
    w->setBackupMode(false);
    w->setInEditor(false);
    levelPointerToUse = w;
    handedWorld = w;
    SAVEDGAMESLOT = UINT_MAX;
    SAVEDGAMESTATS = 1;
    PROGRAM_STATE = STATE_ENGINE;
}
