// The editor's life: construction, start and end of the editor state, its tables and resources.
#include <cstdio>
#include <cstdlib>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/VideoMode.hpp>

#include "app/PCmain.h"
#include "editor/Editor.h"
#include "editor/TileLook.h"
#include "media/Colors.h"
#include "media/GLtexture.h"
#include "media/ResourceManager.h"
#include "platform/Directories.h"
#include "platform/OSX.h"
#include "platform/WindowIcon.h"
#include "world/LevelData.h"

EditorDialogs EditorDialogs::platform() {
    EditorDialogs d;
    d.save = crossPlatformSave;
    d.open = crossPlatformOpen;
    d.message = [](const std::string& text) {
        // Also on standard output, where a failed save's reason can be read afterwards.
        std::printf("Editor message: %s\n", text.c_str());
        crossPlatformMessageBox(text);
    };
    d.yesNo = crossPlatformYesNo;
    d.yesNoCancel = crossPlatformYesNoCancel;
    return d;
}

Editor::Editor()
    : window(nullptr), target(nullptr), tileSheetLoaded(false), iconSheetLoaded(false),
      tileSheetSize(256, 256), dialogs(EditorDialogs::platform()), handedWorld(nullptr), dirty(false),
      topOffset(TOP_OFFSET), scrollX(0), scrollY(0), mousePixel(-1, -1), mouseTile(0, 0),
      previousTile(-5000, -5000), focus(true), shiftHeld(false), currentTool(TOOL_PENCIL),
      selectedSlot(0), reassignSlot(-1), modal(MODAL_NONE), dialogKind(DIALOG_NONE),
      dialogChunk(0, 0), dialogTarget(0, 0), returnFlag(false), cursorCounter(0),
      triggerPending(false), triggerFirst(0, 0), typingCursor(0, 0), typingBlink(0),
      xrayBlink(0), pickerVisible(false), pickerOpenedThisFrame(false) {
    // Every 60 seconds at 30 frames a second; QUORVANT_AUTOSAVE_SECONDS changes it (for tests).
    autosaveFrames = 60 * 30;
    if (const char* seconds = std::getenv("QUORVANT_AUTOSAVE_SECONDS")) {
        const int value = std::atoi(seconds);
        if (value > 0 && value <= 3600) autosaveFrames = value * 30;
    }
    generateTileColors();
    generateHotbarTiles();
}

Editor::~Editor() {
    for (LevelData* w : worlds) delete w;
    // At exit during a test play the level screen holds a copy, never this world itself.
    if (handedWorld && handedWorld == levelPointerToUse) {
        delete handedWorld;
        levelPointerToUse = nullptr;
    }
}

void Editor::setDialogs(const EditorDialogs& d) {
    dialogs = d;
    dialogsScripted = true;
}

LevelData* Editor::world() const { return worlds.empty() ? nullptr : worlds.front(); }

std::string Editor::windowTitle() const {
    return "Quorvant Editor <" + fileName + (dirty ? "> *" : ">");
}

void Editor::loadResources() {
    // The picture's size is read from the file itself, so the tables come out right also
    // without a window (when no texture can be made).
    sf::Image sheet, icons;
    tileSheetLoaded = sheet.loadFromFile(ResourceManager::getFileFromResourceName("8bitquor.png"));
    if (!tileSheetLoaded) std::printf("Failed to open 8bitquor.png\n");
    iconSheetLoaded = icons.loadFromFile(ResourceManager::getFileFromResourceName("icons.png"));
    if (!iconSheetLoaded) std::printf("Failed to open icons.png\n");
    if (tileSheetLoaded) tileSheetSize = sheet.getSize();
    if (hasWindow()) {
        if (!tileSheet) tileSheet = std::make_unique<sf::Texture>();
        if (!iconSheet) iconSheet = std::make_unique<sf::Texture>();
        if (tileSheetLoaded) tileSheet->loadFromImage(sheet);
        if (iconSheetLoaded) iconSheet->loadFromImage(icons);
        tileSprite.setTexture(*tileSheet);
        iconSprite.setTexture(*iconSheet);
    }
    tileSprite.setScale(2, 2);
    generateAllTiles();
}

void Editor::createWindow() {
    window->create(sf::VideoMode(WINDOW_WIDTH, TOP_OFFSET + 384, 32), "Quorvant Editor",
                   sf::Style::Titlebar | sf::Style::Close);
    applyWindowIcon(*window);
    // Without a window manager a re-created window keeps the old window's corner.
    sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    int left = (static_cast<int>(desktop.width) - WINDOW_WIDTH) / 2;
    int top = (static_cast<int>(desktop.height) - WINDOW_HEIGHT) / 2;
    window->setPosition(sf::Vector2i(left > 0 ? left : 0, top > 0 ? top : 0));
    window->setVisible(true);
    window->requestFocus();
    shownTitle = "Quorvant Editor";
}

void Editor::start(sf::RenderWindow& w) {
    std::printf("BEGIN Editor::Start()\n");
    // Started straight from the command line the game state never ran, so the palette may
    // still be unset.
    COLORSTRUCT::init();
    // The file panels open in the custom worlds' folder.
    for (const char* folder : {"Quorvant Data", "Quorvant Data/levels"}) {
        if (!DirectoryExists(DocumentResource(folder))) DirectoryCreate(DocumentResource(folder));
    }
    std::printf("\tCheckpoint1.0\n");
    loadResources();
    std::printf("\tCheckpoint1.1\n");
    window = hasWindow() ? &w : nullptr;
    if (window) createWindow();
    std::printf("\tCheckpoint2\n");
    generateMenus();

    // The lent world comes back when the test play ends, also when it ended through the main
    // menu (the level's SAVE+EXIT) rather than straight back to the editor: the world and its
    // unsaved changes are the user's work.
    if (handedWorld && levelPointerToUse == handedWorld) {
        obtainLevelFromData = false;
        handedWorld = nullptr;
        worlds.assign(1, levelPointerToUse);
        levelPointerToUse = nullptr;
        world()->setInEditor(true);
        if (restoreStart) world()->setPlayerStart(startBeforePlay.x, startBeforePlay.y);
        std::printf("Size of triggers: %i\n", static_cast<int>(world()->getTriggerNumber()));
    } else {
        obtainLevelFromData = false;
        for (LevelData* old : worlds) delete old;
        worlds.assign(1, new LevelData());
        world()->setInEditor(true);
        history.clear();
        fileName.clear();
        markSaved();
        reassignSlot = -1;
        generateAllTiles();
        generateTileColors();
        generateHotbarTiles();
        offerRecovery();
    }
    restoreStart = false;
    std::printf("\tCheckpoint3\n");
    world()->setBackupMode(false);
    for (MouseButton& b : mouse) b.held = false;
    modal = MODAL_NONE;
    pickerVisible = pickerOpenedThisFrame = false;
    dialogKind = DIALOG_NONE;
    returnFlag = false;
    textInput.clear();
    selectedSlot = 0;
    focus = true;
    shiftHeld = false;
    std::printf("END Editor::Start()\n");
}

void Editor::end() {
    std::printf("BEGIN Editor::end()\n");
    // An export still drawing is dropped; a picture already being written is let finish.
    if (exportJob && exportJob->saving.valid()) exportJob->saving.wait();
    exportJob.reset();
    std::printf("Amount of data to free: %i\n", static_cast<int>(worlds.size()));
    for (std::size_t i = 0; i < worlds.size(); ++i) {
        // The world handed to the game for test play stays alive; start takes it back.
        if (worlds[i] == handedWorld) continue;
        std::printf("Freeing undoes[%i]\n", static_cast<int>(i));
        delete worlds[i];
        std::printf("Freed\n");
    }
    worlds.clear();
    menuItems.clear();
    tools.clear();
    colours.clear();
    window = nullptr;
    std::printf("END Editor::end()\n");
}

void Editor::generateAllTiles() { registerEditorTiles(tileManager, tileSheetSize.x, tileSheetSize.y); }

void Editor::generateTileColors() {
    for (std::size_t i = 0; i < EditorTables::PALETTE_SIZE; ++i) palette[i] = EditorTables::PALETTE[i];
}

void Editor::generateHotbarTiles() {
    for (std::size_t i = 0; i < EditorTables::HOTBAR_SIZE; ++i) {
        hotbar[i] = EditorTables::HOTBAR_DEFAULTS[i];
    }
}

void Editor::generateMenus() {
    menuItems.assign(EditorTables::MENU_BAR, EditorTables::MENU_BAR + EditorTables::MENU_SLOTS);
    tools.assign(EditorTables::TOOL_BAR, EditorTables::TOOL_BAR + EditorTables::TOOL_SLOTS);
    colours.assign(EditorTables::PICKER_COLOURS,
                   EditorTables::PICKER_COLOURS + EditorTables::COLOUR_COUNT);
}
