#pragma once

#include <queue>
#include <string>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "app/cScreen.h"
#include "gameplay/EntityIndex.h"
#include "gameplay/LevelResources.h"
#include "gameplay/VisitedMap.h"
#include "world/LevelData.h"
#include "world/Powerups.h"
#include "world/TileManager.h"

class BGM;
class BufferedSound;
class Game;
class Sprite;
class WFile;
class cEntity;

// The gameplay screen: a private copy of the world, the live entities of the
// current room, the player's lasting state, the camera, the dialogs and the
// pause state. The state is public so that tests and the level's helper
// files (saved games, menus) can work on it directly.
class scLevel : public cScreen {
public:
    // What lastPowerup holds after the first green or red item of a game (else a Powerup bit).
    static constexpr unsigned char LAST_PICKUP_FIRST_GREEN = 255;
    static constexpr unsigned char LAST_PICKUP_FIRST_RED = 254;

    explicit scLevel(Game* game);
    scLevel();
    ~scLevel() override;

    // cScreen
    void start() override;
    void run() override;
    void end() override;
    std::string getName() override;
    void onContextLoss() override;
    std::string traceExtra() override;

    // World set-up and rooms
    bool loadLevelData();  // false when the world file could not be read
    void startFromNew();
    void resetWorldDueToPlayerDeath();
    void populateChunk(int cx, int cy);
    // The room (edge-connected chunks of one view id) that holds chunk
    // (cx, cy), start chunk first then in order of discovery. Caller deletes it.
    std::vector<sf::Vector2<int>>* obtainPointerToVectorOfViewsStartingAtPosition(int cx, int cy);
    void populateViewsWithIDAtViewPosition(int id, int cx, int cy);
    void playBGMForViewID(int id);

    // Services for entities
    cEntity* add(cEntity* entity);
    // The first entity of `kind` in list order, other than `asker`, whose box touches `box`
    // (cEntity::collide), found through the index of entities by kind.
    cEntity* firstTouching(const std::string& kind, const cEntity* asker, const Hitbox& box);
    // To be called after `entities` was changed in any way but add() and the update pass.
    void entitiesChanged() { entityIndex.invalidate(); }
    const EntityIndex& getEntityIndex() const { return entityIndex; }
    LevelData* getLevelData() { return &levelData; }
    std::vector<cEntity*>* getEntities() { return &entities; }
    cEntity* getPlayerPtr() { return player; }
    unsigned getPlayerHP() const { return playerHP; }
    unsigned getPlayerMaxHP() const { return playerMaxHP; }
    unsigned char getPowerupByte() const { return powerups; }
    void hurtPlayer(unsigned n);
    void killPlayer();
    // `bit` is one of the Powerup bits (world/Powerups.h).
    bool hasPowerup(unsigned bit) const;
    void obtainPowerup(unsigned bit);
    void obtainCollection();
    void obtainCollectionRed();
    void obtainOrb();
    bool obtainedAllCollection();
    bool obtainedAllCollectionRed();
    bool doingPowerupAnimation() const { return powerupTimer > 0; }
    void setSightMode(bool on);
    bool getSightMode() const { return sightMode; }
    void increaseStatisticShotsFired() { statisticShotsFired += 1; }
    void increaseStatisticEnemiesKilled() { statisticEnemiesKilled += 1; }

    // Drawing in world coordinates. keepColour false lets the x-ray sight
    // turn the picture white.
    void renderSprite(Sprite* sprite, float x, float y, unsigned char colour, bool keepColour);
    void renderTile(unsigned char tile, float x, float y, unsigned char colour);

    // Special actions and dialogs
    void setSpecialAction(const std::string& action);
    std::string getSpecialAction() const { return specialAction; }
    void showGeneralDialog(const std::string& l1, const std::string& l2, const std::string& l3, const std::string& l4);
    bool hasGeneralDialog() const;
    void drawDialogBox();     // the 13 x 6 cell box centred on the playfield
    void runGeneralDialog();  // draws the front dialog and dismisses it on a press

    // Saved games (scLevelSaves.cpp)
    WFile* obtainSaveFileHandleForOpening(bool emergency);
    WFile* obtainSaveFileHandleForSaving(bool emergency);
    // 0 emergency, 1 full (slot), 2 save point (slot). False when a save was due but could not
    // be written; the player is told once in a dialog (saveFailureShown), with the reason.
    bool saveGameToFile(int mode);
    bool reportSaveResult(int mode, bool written, int error);
    bool saveFailureShown = false;
    // False when there was no readable saved game (for the emergency save: none to resume).
    bool loadGameFromFile(bool emergency);

    // Status bar, save question, pause menu and statistics (scLevelMenus.cpp)
    bool renderText(const std::string& text, float x, float y, unsigned char colour);
    bool renderTextX(const std::string& text, float column, float row, unsigned char colour);
    void activateSaveMachine(const std::string& name);
    void drawStatusBar();
    void runSaveQuestion();
    void runPauseMenu();
    static std::string playTimeText(int seconds);
    // The statistics pages: STATS, SQUARES, RED SQUARES (once a red item is found) and MAP.
    static constexpr int STATS_PAGE_MAP = 3;
    void drawVisitedMap();  // the MAP page (scLevelMap.cpp)

    // Commits the respawn state: heals, copies the lasting state into the
    // backups and commits the world changes (save points, the return to start).
    void commitRespawnState();

    // ---- State, in declaration order ----
    BGM* currentBGM = nullptr;
    BufferedSound* powerupSound = nullptr;
    int powerupTimer = 0;
    bool powerupIsHealth = false;
    std::vector<cEntity*> entities;
    LevelData levelData;
    cEntity* player = nullptr;
    cEntity* deathSparkle = nullptr;
    std::string lastSaveLocation;
    float portalPhase = 0, magmaPhase = 0, waterPhase = 0, itemPhase = 0;
    int previousViewID = -1;
    unsigned currentViewID = 255;
    unsigned char powerups = 0;
    unsigned char lastPowerup = 0;  // a Powerup bit, LAST_PICKUP_FIRST_GREEN or _RED, else 0
    unsigned hiddenCubes = 0;
    unsigned hiddenCubesRed = 0;
    unsigned char powerupsBackup = 0;
    unsigned playerHP = 5, playerMaxHP = 5;
    unsigned playerHPBackup = 5, playerMaxHPBackup = 5, hiddenCubesBackup = 0, hiddenCubesRedBackup = 0;
    TILEMANAGER tileManager;
    std::string specialAction;
    bool sightMode = false;
    unsigned char magmaColors[4] = {2, 13, 14, 13};
    unsigned char jelloColors[4] = {3, 9, 6, 9};
    unsigned char waterColors[8] = {8, 10, 8, 10, 8, 10, 8, 10};
    unsigned char waterSightColors[8] = {12, 11, 12, 11, 12, 11, 12, 11};
    int pausePage = 0;
    bool saveDialogOpen = false;
    bool paused = false;
    std::queue<std::string> dialogLines[4];
    int pauseCursor = 1;
    bool menuButtonLast = true, leftLast = true, rightLast = true, pauseLast = false;
    int hoverItem = -1, statsPage = 0;
    int statisticDeaths = 0, statisticShotsFired = 0, statisticTimeSeconds = 0, statisticTimeTick = 0,
        statisticDamageTaken = 0, statisticEnemiesKilled = 0;
    bool mouseButtonLast = true;
    int mouseX = 0, mouseY = 0;
    float cameraX = 0, cameraY = 0;

    // Per-frame mouse events, set by step 1 of run() for the menus.
    bool mouseMoved = false;
    bool mouseClicked = false;
    // Set by loading a full save: its entities stand in the player's room, so the first frame
    // must not refill the room.
    bool roomLoadedFromSave = false;
    // Set by start(): the keys held as the level opens (the press that chose the game) count as
    // already down in its first frame.
    bool firstFrame = true;
    // The last save-point save written by this level (with the clock's frame blanked): the
    // end-game places save in every frame, and an unchanged save is not written again.
    std::vector<unsigned char> lastSavePointBytes;
    // Chunks of every room the player has entered, for the map page; kept in saved games.
    VisitedMap visitedMap;
    int mapFrame = 0;  // frames the map page has been shown, for the blinking current chunk
    std::vector<sf::Vector2i> portalTiles;  // the world's portals, found when the map first shows
    bool portalTilesFound = false;

private:
    void startPowerupPause(bool health);
    void updatePass();
    bool overlayOpen() const { return saveDialogOpen || paused || hasGeneralDialog(); }
    void advanceTilePhases();
    void updateCameraAndRoom();
    void drawTiles();
    void queuePowerupDialogs();
    void deleteAllEntities();
    void releaseMusic();  // stops and frees every track
    void forgetMusic();   // lets go of the current track, freeing it if no registry holds it

    EntityIndex entityIndex;
};
