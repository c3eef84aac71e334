#pragma once
// The engine: the game state's hold on the window. It opens the window, maps the logical
// 360 x 216 drawing area to the device, sets up each frame, toggles full screen on Alt+Return,
// converts mouse positions, builds sprites and keeps the settings and the abnormal-exit marker.
#include <string>
#include <vector>

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf { class RenderWindow; }
class Game;
class GLtexture;
class Sprite;
class TILEMANAGER;

// 3 is the landscape mapping the game always uses: (0, 0) top left, y downwards.
typedef int Orientation;

// Logical size of one sheet cell in the sprite factory (24 in play, 16 in the menus).
extern int TILE_WIDTH;
extern int TILE_HEIGHT;

// Where the logical picture lies in a window, in window pixels (top-left origin): scaled by the
// largest whole factor that fits, so every logical unit stays a square block of pixels, and
// centred, the rest of the window black. A window smaller than the picture shrinks it to fit.
struct PictureFrame {
    int left, top, width, height;
};
PictureFrame fitPicture(int windowWidth, int windowHeight, int viewWidth, int viewHeight);

// Window pixels to logical units for a logical area of viewWidth x viewHeight shown in a window of
// windowWidth x windowHeight pixels, as fitPicture places it (rounded down; a pixel on the border
// gives a point outside the area).
sf::Vector2<int> pixelsToLogical(sf::Vector2<int> p, float viewWidth, float viewHeight,
                                 float windowWidth, float windowHeight);

// The game's pace: 30 frames per second with vertical sync. Re-creating a window resets both,
// so this follows every creation of the game window. While frames are measured the main loop
// sleeps between frames itself (setLoopPacesFrames(true)) and the window's limit stays off.
void applyFramePacing(sf::RenderWindow& window);
void setLoopPacesFrames(bool loopPaces);

// Tracks the Alt+Return chord across frames and says when to toggle: on the frame the chord goes
// down while the window has focus, never while it stays held, and not for a chord already held
// on the very first frame.
class FullscreenChord {
public:
    bool step(bool returnHeld, bool altHeld, bool focus);

private:
    bool primed = false;
    bool last = false;
    bool now = false;
};

class Engine {
public:
    Engine();

    void start(unsigned int width, unsigned int height, Orientation orientation,
               sf::RenderWindow* window, const std::string& title);
    void end();
    void render();

    Game* getGame();
    sf::RenderWindow* getRenderWindow();
    Orientation getOrientation();
    float getScreenXfraction();
    float getScreenYfraction();
    float getViewWidth();
    float getViewHeight();
    bool isFullscreen();

    void forceSetOrientation(Orientation orientation);
    sf::Vector2<int> fixMousePositionForScreenSize(sf::Vector2<int> p);

    void setTileManager(TILEMANAGER* manager);
    TILEMANAGER* getTileManager();
    void setDefaultTileSize(int w, int h);

    Sprite* createSprite(GLtexture* texture, int width, int height, float u, float v, float w,
                         float h);
    Sprite* createSpriteFromRect(GLtexture* texture, int width, int height, sf::Rect<int> r,
                                 int ox, int oy);
    Sprite* createSpriteFromTileRect(GLtexture* texture, int cx, int cy, int cw, int ch, int ox,
                                     int oy);
    Sprite* createSpriteFromTile(GLtexture* texture, unsigned char tile, int ox, int oy);

    static void loadSettings();
    static void saveSettings();
    static bool didAbortLastTime();
    static void clearAbortion();
    // Sets the marker to 0xDEADBEEF: the next start resumes from the emergency save.
    static void markAbortion();
    // The emergency stop: the level screen, if it is running, writes the emergency save, and the
    // marker is set once that save exists. Returns whether it was set.
    static bool ohCrapSuddenStop();

    static bool DirectoryExists(const std::string& path);
    static bool DirectoryCreate(const std::string& path);
    static void DirectoryListFilesInto(const std::string& path, std::vector<std::string>* out,
                                       const std::string& suffix);

    // Switches between windowed and full-screen mode now (the Alt+Return action).
    void toggleFullscreen();
    // Size of the window in windowed mode, in multiples of the logical area (2 unless set).
    void setWindowScale(int scale);
    // The next start opens in this mode whatever the settings say (--fullscreen, --windowed);
    // it is remembered from then on like a toggle.
    void setStartMode(bool fullscreen);

private:
    sf::Vector2u windowedSize() const;
    void createWindow(unsigned int width, unsigned int height, bool fullscreen,
                      const std::string& title);

    Game* game;
    float screenXfraction;
    float screenYfraction;
    Orientation orientation;
    float viewWidth;
    float viewHeight;
    TILEMANAGER* tileManager;
    sf::RenderWindow* renderWindow;
    bool full;
    int windowScale;
    int startMode;  // -1: the remembered mode, else 0 windowed or 1 full screen for the next start
    FullscreenChord chord;
};
