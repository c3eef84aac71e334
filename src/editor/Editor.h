#pragma once
// The world editor: the program's second state. While it runs, the main loop hands it each frame
// whole; it takes the window's events, applies the current tool to its world, draws the panel of
// menu, tool and hotbar bars over the world view and shows the frame.
//
// The logic (events, tools, menu actions) does not need a window: without one the editor edits
// its world and skips drawing, so it can be driven by events handed to handleEvent().
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>

#include "editor/EditHistory.h"
#include "media/PngRowWriter.h"
#include "editor/EditorTables.h"
#include "platform/Dialogs.h"
#include "world/TileManager.h"

namespace sf {
class RenderWindow;
class RenderTarget;
}
class LevelData;

// The questions and file panels the editor asks; tests replace them with scripted answers.
struct EditorDialogs {
    std::function<FileDialogResult(const std::string& typeName, const std::string& ext)> save;
    std::function<FileDialogResult(const std::string& typeName, const std::string& ext)> open;
    std::function<void(const std::string&)> message;
    std::function<bool(const std::string&)> yesNo;
    std::function<int(const std::string&)> yesNoCancel;  // 2 yes, 1 no, 0 cancel
    static EditorDialogs platform();
};

// Where a trigger's connecting line runs, in target pixels.
struct TriggerLine {
    sf::Vector2f from, to;
};

class Editor {
public:
    static constexpr int TOP_OFFSET = 176;
    static constexpr int WINDOW_WIDTH = 720;
    static constexpr int WINDOW_HEIGHT = 560;
    static constexpr int TILE_PIXELS = 16;  // one tile in the editing area
    static constexpr int SLOT_STEP = 56;    // distance between squares of a bar
    static constexpr int SLOT_SIZE = 48;
    static constexpr int MENU_Y = 8, TOOL_Y = 64, HOTBAR_Y = 120;
    // The view shows 3 x 3 chunks; it scrolls no further than to show the last chunk column and
    // row of the world at its right and bottom edges.
    static constexpr int VIEW_TILES_X = 45, VIEW_TILES_Y = 24;
    static constexpr int MAX_SCROLL_X = ((1024 - 1) / 15 - 2) * 15;
    static constexpr int MAX_SCROLL_Y = ((512 - 1) / 8 - 2) * 8;

    enum Modal : unsigned char {
        MODAL_NONE = 0, MODAL_PICKER = 1, MODAL_TEXT = 2, MODAL_MAP = 3, MODAL_EXPORT = 4, MODAL_PALETTE = 255
    };
    enum DialogKind { DIALOG_NONE = 0, DIALOG_VIEW_ID = 7, DIALOG_SAVEPOINT = 8 };
    enum Button { LEFT = 0, RIGHT = 1, MIDDLE = 2 };

    Editor();
    ~Editor();
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void start(sf::RenderWindow& window);
    void update();
    void end();

    void drawTiles(int x0, int y0, int x1, int y1, int scale, sf::RenderTarget& target, bool log);
    // Tiles of columns x0..x1-1 and rows y0..y1-1 counted from the world tile `origin`, drawn
    // from the target's top left (`top` pixels down); the export draws with origin (0, 0).
    void drawTileRange(int x0, int y0, int x1, int y1, int scale, sf::RenderTarget& target, sf::Vector2i origin,
                       float top);
    void drawPlayerStart(int scale, sf::RenderTarget& target, sf::Vector2i origin, float top);
    void drawTriggerAt(int x1, int y1, int x2, int y2, int scale, sf::RenderTarget& target, sf::Vector2i origin,
                       float top);
    void drawTrigger(int x1, int y1, int x2, int y2, int scale, sf::RenderTarget& target);
    bool drawButton(float x, float y, const std::string& label);
    // The box of a button labelled `label` centred on (x, y), also without a window.
    static sf::FloatRect buttonBox(float x, float y, const std::string& label);
    // Centres of the text dialog's "set" and "discard" buttons.
    static sf::Vector2f setButtonCentre();
    static sf::Vector2f discardButtonCentre();

    // Menu actions and files.
    void newFile();
    bool openFile(const std::string& path);
    bool saveFile(const std::string& path);
    void menuAction(unsigned char item);
    // Asks whether to save a changed world; false when the action that asked must stop (the
    // user cancelled, or the save was cancelled or failed).
    bool askToSave();
    // Save: to the file name, or through the save panel when there is none. False when
    // cancelled or failed (a failure is shown in a message box).
    bool save();
    // The recovery file: the changed world written every autosave interval, so that work
    // survives a crash; removed when the world is saved, replaced or left.
    static std::string recoveryPath();
    void setAutosaveFrames(int frames) { autosaveFrames = frames; }
    // When a recovery file is there, asks whether to open it as an unsaved world.
    void offerRecovery();
    // The world checker's faults as one question; true when there are none or the user goes on.
    bool checksAllowGoingOn(const std::string& action);
    // Why the last openFile or saveFile failed.
    const std::string& getFileProblem() const { return fileProblem; }
    void leave();
    // Hands the world to the game for test play; fromPointer starts the hero at the tile the
    // pointer was last over in the editing area, without changing the world.
    void playWorld(bool fromPointer = false);
    // The world map over the editing area: where the view is, and a click moves it there.
    void toggleMap();
    // Where the world map lies in the window, and the tile under a pixel of it.
    static sf::FloatRect mapArea();
    static sf::Vector2i mapTileAt(sf::Vector2i pixel);
    bool viewNumbersShown() const { return showViewNumbers; }
    sf::Vector2i getLastWorldTile() const { return lastWorldTile; }
    void exportImage();
    // Tile rows the export draws and writes at a time: two chunk rows.
    static constexpr int EXPORT_BAND_ROWS = 16;
    // Renders the whole world into a PNG at `path` at once; false (with the message shown) on
    // failure. The tool bar's export runs the same steps over several frames instead.
    bool renderWorldImage(const std::string& path, int bandRows = EXPORT_BAND_ROWS);
    // The export in steps: start opens the file and makes the render target of one band of
    // tile rows (false, with the message shown, when either fails); each step draws or writes
    // for about `budgetMs`, band after band, and the last one completes the file.
    bool startExport(const std::string& path, int bandRows = EXPORT_BAND_ROWS);
    // True when the export has ended (written or failed); `written` says which.
    bool exportStep(int budgetMs, bool& written);
    void cancelExport();
    // One frame's share of a running export, and its closing message.
    void exportFrame();
    bool isExporting() const { return exportJob != nullptr; }
    // Share of the picture drawn and written so far, 0 to 1.
    float exportProgress() const;

    // --- Frame steps, public so that a frame can be driven without a window. ---
    // Start of a frame: cursor blink, this-frame flags cleared.
    void beginFrame();
    void handleEvent(const sf::Event& event);
    // After the events: focus, undo step, tools, bars, palette, picker, menu bar.
    void applyInput();
    // Text dialog buttons: "set" and "discard".
    void confirmTextDialog();
    void discardTextDialog();
    // End of the frame: the picker shows from now on, the mouse tile is remembered.
    void endFrame();
    // One whole frame without drawing: beginFrame, the events, applyInput, endFrame.
    void runFrame(const std::vector<sf::Event>& events);

    // Loads the textures and builds the tables (start() does this too).
    void loadResources();
    void setDialogs(const EditorDialogs& dialogs);

    // Selection, each a single undo step where it changes the world.
    void copySelection();
    void cutSelection();
    void clearSelection();  // Delete
    void startPaste();      // the clipboard follows the pointer until a click places it
    // Puts the tile and colour under the pointer into the selected hotbar slot.
    void pickUnderPointer();
    bool isPasting() const { return pasting; }
    bool getHasSelection() const { return hasSelection; }
    sf::IntRect getSelection() const { return selection; }
    bool isRectFilled() const { return rectFilled; }
    // The tiles the rectangle or line being dragged will draw.
    std::vector<sf::Vector2i> shapeTiles() const;
    // The tiles of the line from a to b, both ends included.
    static std::vector<sf::Vector2i> lineTiles(sf::Vector2i a, sf::Vector2i b);

    // Undo and redo of whole edits (a stroke, a fill, a paste, a dialog's value, typed letters).
    EditHistory& getHistory() { return history; }
    void undo();
    void redo();

    // --- State, for the drawing and for tests. ---
    LevelData* world() const;
    const std::string& getFileName() const { return fileName; }
    bool isDirty() const { return dirty; }
    const std::string& getTextInput() const { return textInput; }
    sf::Vector2i getScroll() const { return {scrollX, scrollY}; }
    sf::Vector2i getMouseTile() const { return mouseTile; }
    unsigned char getCurrentTool() const { return currentTool; }
    unsigned char getModal() const { return modal; }
    int getDialogKind() const { return dialogKind; }
    bool isPickerVisible() const { return pickerVisible; }
    TileWithColour getHotbarSlot(int k) const { return hotbar[k]; }
    int getSelectedSlot() const { return selectedSlot; }
    int getReassignedSlot() const { return reassignSlot; }
    bool isTriggerPending() const { return triggerPending; }
    sf::Vector2i getTypingCursor() const { return typingCursor; }
    const TILEMANAGER& getTileManager() const { return tileManager; }
    std::string windowTitle() const;

    // Sheet rectangle and colour a world tile is drawn with; false for a tile drawn as nothing.
    bool tileLook(int x, int y, sf::IntRect& rect, sf::Color& colour) const;
    static TriggerLine triggerLine(sf::Vector2f first, sf::Vector2f second, float size);
    // Index of the bar square under (x, y) for squares at rowY, or -1.
    static int slotAt(int x, int y, int rowY, int count);

private:
    void generateAllTiles();
    void generateTileColors();
    void generateHotbarTiles();
    void generateMenus();
    void createWindow();

    // Input.
    void onKeyPressed(sf::Keyboard::Key key);
    void onTextEntered(unsigned int code);
    // A Ctrl shortcut; false when the key has none.
    bool shortcut(sf::Keyboard::Key key, bool shift);
    // A letter that chooses a tool (or picks the tile under the pointer).
    void toolKey(sf::Keyboard::Key key);
    void scroll(sf::Keyboard::Key key);
    void scrollTo(int x, int y);
    sf::Vector2i tileAtPixel(sf::Vector2i pixel) const;
    void updateMouseTile();
    bool pixelInEditingArea(sf::Vector2i pixel) const;
    bool inEditingArea() const;
    // Escape: closes the palette, picker or dialog (or drops a pending trigger end); false when
    // nothing was open.
    bool closeOpenThing();
    bool anyButtonHeld() const;
    // Return and the dialog's buttons.
    void textDialogInput();
    // The pencil's effect on one tile, by the buttons down.
    void pencilAt(int x, int y, bool left, bool right);
    void selectTool(unsigned char id);
    // Rectangle and line: dragged from a press, drawn on the release.
    void shapeTool();
    void selectTool();
    // The tile under the pointer, kept to the tiles in sight.
    sf::Vector2i visibleMouseTile() const;
    // Paste mode: a left press places the clipboard at the pointer, a right press cancels.
    bool pasteInput();
    void placePaste(sf::Vector2i at);
    void undoStep();
    // Starts an undo step (ending the open one) and ends it; a step that changed nothing is dropped.
    void beginEdit();
    void commitEdit();
    void applyTool();
    void pencil();
    void erase(int x, int y);
    void reshapeAround(int x, int y, bool tubesOnly);
    void typeCharacter(unsigned int code);
    void typingBackspace();
    void toolBarClicks();
    void hotbarClicks();
    void paletteClicks();
    void pickerClicks();
    void menuBarClicks();
    void openTextDialog(DialogKind kind);
    void closeTextDialog();
    void clearButton(Button b);
    bool pressed(Button b) const { return mouse[b].pressed; }
    bool held(Button b) const { return mouse[b].held; }

    // Files.
    void autosave();
    void removeRecovery();
    // The save panel, asking before it replaces another file, then saveTo.
    bool saveWithDialog();
    // Saves to `path`; on success it becomes the file name and the undo history is cleared, on
    // failure a message box says why and nothing changes.
    bool saveTo(const std::string& path);

    // Drawing.
    void drawFrame();
    void drawSavePoints();
    void drawPanel();
    void drawBars();
    void drawHotbarTile(unsigned char tile, unsigned char colour, float x, float y);
    void drawChunkGrid();
    void drawPointerInfo();
    void drawBarLabel();
    void drawEditPreviews();
    void drawMap();
    void drawPalette();
    void drawPicker();
    void drawCounters();
    void drawTextDialog();
    void drawExportProgress();
    void drawLabel(const std::string& text, float x, float y);
    void drawText(const std::string& text, float x, float y, unsigned int size, sf::Color colour,
                  bool centred = false);
    sf::Color paletteColour(int index) const;

    struct MouseButton {
        bool pressed = false, held = false, released = false;
    };

    sf::RenderWindow* window;
    sf::RenderTarget* target;  // where drawing goes this frame
    TILEMANAGER tileManager;
    // Made only with a window: a texture needs a graphics context, which headless runs lack.
    std::unique_ptr<sf::Texture> tileSheet, iconSheet, mapTexture;
    // The bar square under the pointer and for how many frames it has rested there.
    static constexpr int HOVER_FRAMES = 12;
    unsigned char hoveredEntry = 255;
    int hoverFrames = 0;
    bool tileSheetLoaded, iconSheetLoaded;
    sf::Vector2u tileSheetSize;
    sf::Sprite tileSprite, iconSprite;
    EditorDialogs dialogs;

    EditHistory history;
    // The history's state when the world was last saved, opened or made; none for a recovered
    // world, which stays unsaved until it is saved.
    uint64_t savedState = 0;
    bool savedStateKnown = true;
    void markSaved();
    // Dirty unless the history is back at the saved state.
    void updateDirty();
    // The open step gathers typed letters: it ends at the next click or command, not at a release.
    bool typingStep = false;
    std::vector<LevelData*> worlds;  // only the first is used
    // The world lent to the game for test play, until start takes it back.
    LevelData* handedWorld;
    std::string fileName;
    std::string fileProblem;
    int autosaveFrames, framesSinceAutosave = 0;
    bool dialogsScripted = false;
    bool dirty;
    std::string textInput;
    int topOffset;
    int scrollX, scrollY;

    sf::Vector2i mousePixel, mouseTile, previousTile;
    MouseButton mouse[3];
    // Pointer positions of this frame's events, and the tile the stroke reached last.
    std::vector<sf::Vector2i> strokeSamples;
    bool strokeActive = false;
    sf::Vector2i strokeLast;
    bool focus;
    bool shiftHeld;
    bool ctrlHeld = false;

    unsigned char currentTool;
    std::vector<BarSlot> menuItems, tools;
    std::vector<unsigned char> colours;
    TileWithColour hotbar[EditorTables::HOTBAR_SIZE];
    TileWithColour palette[EditorTables::PALETTE_SIZE];
    int selectedSlot, reassignSlot;

    unsigned char modal;
    int dialogKind;
    sf::Vector2i dialogChunk, dialogTarget;
    bool returnFlag;
    int cursorCounter;
    std::string textCursor;

    // Rectangle and line tools.
    bool rectFilled = false;
    bool shapeDragging = false, shapeErase = false;
    sf::Vector2i shapeAnchor, shapeEnd;
    // Selection and clipboard (positions inside it relative to its top left tile).
    bool hasSelection = false, selecting = false, pasting = false;
    sf::Vector2i selectionAnchor;
    sf::IntRect selection;
    struct Clipboard {
        sf::Vector2i size;
        std::vector<unsigned char> tiles, extras;
        std::vector<Trigger> triggers;
        std::vector<std::pair<std::string, sf::Vector2i>> savePoints;
    } clipboard;

    // The export under way, a band of tile rows at a time: the band is drawn column by column,
    // copied out and its pixel rows compressed into the file, then the next band is drawn.
    struct ExportJob {
        std::string path;
        int width = 0, height = 0;  // the world's size in tiles
        int bandRows = 0;           // tile rows per band
        int bandTop = 0;            // first tile row of the band under way
        int nextColumn = 0;         // of that band, to draw next
        std::unique_ptr<sf::RenderTexture> band;
        std::unique_ptr<sf::Image> pixels;  // the drawn band, while its rows are written
        int nextPixelRow = 0;
        int reportedTenth = 0;
        // How long the last piece of drawing columns and of copying a band out took.
        std::chrono::steady_clock::duration drawTime{}, copyTime{};
        std::shared_ptr<PngRowWriter> png;
        std::future<bool> saving;  // the file completed and renamed, after the last row
    };
    int exportBandHeight() const;  // in tiles: the last band may be shorter
    void drawExportColumns();
    void writeExportRows(std::chrono::steady_clock::time_point until);
    bool finishExport(bool& written);
    std::unique_ptr<ExportJob> exportJob;
    bool showViewNumbers = true;
    bool mapOpenedThisFrame = false;
    // The tile the pointer was last over in the editing area (for test play from there).
    sf::Vector2i lastWorldTile{-1, -1};
    // The player start to give back when a test play from the pointer returns.
    bool restoreStart = false;
    sf::Vector2i startBeforePlay;
    // Middle-button panning: where the drag began.
    sf::Vector2i panPixel, panScroll;
    void mapInput();
    void panInput();

    bool triggerPending;
    sf::Vector2i triggerFirst;
    sf::Vector2i typingCursor;
    int typingBlink;
    int xrayBlink;
    bool pickerVisible, pickerOpenedThisFrame;
    std::string shownTitle;
};

// Shortcuts over the library's shapes for the editor's lines and boxes.
sf::VertexArray sfShapeLine(float x1, float y1, float x2, float y2, float thickness,
                            sf::Color colour);
sf::RectangleShape sfShapeRectangle(float x, float y, float w, float h, sf::Color fill,
                                    float outline, sf::Color outlineColour);
sf::RectangleShape sfShapeRectangle(const sf::Rect<float>& r, sf::Color fill);
