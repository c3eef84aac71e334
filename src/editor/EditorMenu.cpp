// The menu bar: new, open, save, save as, test play and undo, and leaving the editor.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <vector>

#include "app/PCmain.h"
#include "editor/Editor.h"
#include "editor/EditorFiles.h"
#include "media/GLtexture.h"
#include "platform/OSX.h"
#include "world/WorldCheck.h"
#include "world/LevelData.h"

namespace {
const char* const WORLD_TYPE = "Data files";
const char* const WORLD_EXT = "dat";
}  // namespace

void Editor::newFile() {
    for (LevelData* w : worlds) delete w;
    worlds.assign(1, new LevelData());
    world()->setInEditor(true);
    history.clear();
    fileName.clear();
    markSaved();
    triggerPending = false;
}

bool Editor::openFile(const std::string& path) {
    // The file is checked whole before it replaces the world, so a file that is not a world
    // never turns into an empty world that a later Save would write over it.
    if (!EditorFiles::readWorldFile(*world(), path, fileProblem)) return false;
    history.clear();
    fileName = path;
    markSaved();
    triggerPending = false;
    return true;
}

bool Editor::saveFile(const std::string& path) {
    bool saved = EditorFiles::writeWorldFile(*world(), path, fileProblem);
    if (saved) markSaved();
    return saved;
}

std::string Editor::recoveryPath() { return DocumentResource("Quorvant Data/editor-recovery.dat"); }

void Editor::autosave() {
    // Written through the same temporary file and rename as a save, outside the levels folder
    // so that the world chooser never lists it.
    std::string reason;
    if (EditorFiles::writeWorldFile(*world(), recoveryPath(), reason)) {
        std::printf("Autosaved the world to %s\n", recoveryPath().c_str());
    } else {
        std::printf("Autosave failed: %s\n", reason.c_str());
    }
}

void Editor::removeRecovery() {
    framesSinceAutosave = 0;
    std::remove(recoveryPath().c_str());
}

void Editor::offerRecovery() {
    const std::string path = recoveryPath();
    if (!EditorFiles::fileExists(path)) return;
    // Without a window the platform's questions answer at once; the file then waits for a run
    // that can ask.
    if (!hasWindow() && !dialogsScripted) return;
    if (!dialogs.yesNo("The editor was closed last time with changes that were not saved.\n\n"
                       "Open the recovered world?")) {
        removeRecovery();
        return;
    }
    if (!EditorFiles::readWorldFile(*world(), path, fileProblem)) {
        dialogs.message("Could not open the recovered world:\n\n" + fileProblem);
        removeRecovery();
        return;
    }
    // An unsaved world: no file name, changed, so leaving asks to save it.
    history.clear();
    fileName.clear();
    savedStateKnown = false;
    dirty = true;
}

bool Editor::checksAllowGoingOn(const std::string& action) {
    std::vector<std::string> faults;
    for (const WorldIssue& issue : checkWorld(*world())) {
        if (issue.severity != WorldIssue::Fault) continue;
        std::string line = "- " + issue.message;
        if (issue.x >= 0) line += " (tile " + std::to_string(issue.x) + ", " + std::to_string(issue.y) + ")";
        faults.push_back(line);
        std::printf("%s\n", formatWorldIssue(issue).c_str());
    }
    if (faults.empty()) return true;
    // The question box holds a few lines; the whole list is on standard output.
    const std::size_t shown = std::min<std::size_t>(faults.size(), 3);
    std::string text = "The world checker found " + std::to_string(faults.size()) +
                       (faults.size() == 1 ? " fault:\n" : " faults:\n");
    for (std::size_t i = 0; i < shown; ++i) text += faults[i] + "\n";
    if (faults.size() > shown) text += "... and " + std::to_string(faults.size() - shown) + " more\n";
    return dialogs.yesNo(text + action + " anyway?");
}

bool Editor::saveTo(const std::string& path) {
    if (!checksAllowGoingOn("Save")) return false;
    if (!saveFile(path)) {
        // The world, its name and its undo history stay as they were.
        dialogs.message("Could not save the world to:\n\n" + path + "\n\n" + fileProblem);
        return false;
    }
    world()->clearUndoes();
    history.clear();
    markSaved();
    fileName = path;
    removeRecovery();
    return true;
}

bool Editor::saveWithDialog() {
    FileDialogResult chosen = dialogs.save(WORLD_TYPE, WORLD_EXT);
    if (chosen.cancelled) return false;
    if (EditorFiles::fileExists(chosen.path) &&
        !dialogs.yesNo("The file\n\n" + chosen.path + "\n\nexists already. Replace it?")) {
        return false;
    }
    return saveTo(chosen.path);
}

bool Editor::save() { return fileName.empty() ? saveWithDialog() : saveTo(fileName); }

bool Editor::askToSave() {
    if (!dirty) return true;
    int answer = dialogs.yesNoCancel("Data has been changed. Save changes?");
    if (answer == 0) return false;
    if (answer == 1) return true;
    // A save that fails or is cancelled stops the action that asked: the changed world stays open.
    return save();
}

void Editor::menuAction(unsigned char item) {
    // Whatever edit is open is finished first, so it is saved, undone or played as one step.
    commitEdit();
    switch (item) {
        case MENUITEM_NEW:
            if (!askToSave()) return;
            newFile();
            world()->clearUndoes();
            removeRecovery();
            break;
        case MENUITEM_OPEN: {
            textInput.clear();
            modal = MODAL_NONE;
            if (!askToSave()) return;
            FileDialogResult chosen = dialogs.open(WORLD_TYPE, WORLD_EXT);
            if (chosen.cancelled) return;
            if (openFile(chosen.path)) {
                world()->clearUndoes();
                removeRecovery();
            } else {
                dialogs.message("Could not open the world:\n\n" + chosen.path + "\n\n" + fileProblem);
            }
            break;
        }
        case MENUITEM_SAVE: save(); break;
        case MENUITEM_SAVEAS:
            textInput.clear();
            modal = MODAL_NONE;
            saveWithDialog();
            break;
        case MENUITEM_PLAY: playWorld(shiftHeld); break;
        case MENUITEM_MAP: toggleMap(); break;
        case MENUITEM_UNDO: undo(); break;
        case MENUITEM_REDO: redo(); break;
        default: break;
    }
}

void Editor::menuBarClicks() {
    if (!pressed(LEFT) || modal == MODAL_PICKER || modal == MODAL_TEXT || modal == MODAL_EXPORT) return;
    int k = slotAt(mousePixel.x, mousePixel.y, MENU_Y, static_cast<int>(menuItems.size()));
    if (k < 0 || menuItems[k].id == ICON_BLANK) return;
    menuAction(menuItems[k].id);
}

void Editor::leave() {
    if (!askToSave()) return;
    // Saved or deliberately left unsaved: nothing is left to recover.
    removeRecovery();
    obtainLevelFromData = false;
    PROGRAM_STATE = STATE_ENGINE;
}

void Editor::playWorld(bool fromPointer) {
    commitEdit();
    if (!checksAllowGoingOn("Play")) return;
    if (fromPointer && lastWorldTile.x >= 0) {
        // The game copies the world at its start; the editor's own start comes back afterwards.
        startBeforePlay = world()->getPlayerStart();
        restoreStart = true;
        world()->setPlayerStart(lastWorldTile.x, lastWorldTile.y);
    }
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
