#pragma once
// LevelData: one world in memory. A 1024 x 512 grid of tiles, each with an extra byte (colour in
// bits 0-3, extra bits 0-3 in bits 4-7), a view id per chunk of 15 x 8 tiles, the player start,
// triggers, named save points, the editor's undo history and the backups of world changes that a
// saved game carries. The planes are fixed arrays, so a copy is three block copies plus the lists.
#include <SFML/System/Vector2.hpp>
#include <string>
#include <vector>

#include "world/WorldGeometry.h"

class WFile;

template <typename T>
struct Vector4 {
    T x, y, z, w;
};

template <typename T>
struct Vector5 {
    T x, y, z, w, v;
};

// A link between two different tile positions; both ends are treated alike.
struct Trigger {
    int x1, y1, x2, y2;
};

// Save slot (0-3) of the game in play; above 3 the game was started from the editor and is never
// saved to a slot.
extern unsigned int SAVEDGAMESLOT;
// How the level screen begins: 0 load the slot, 1 new game, 2 recover after an abnormal exit.
extern int SAVEDGAMESTATS;

class LevelData {
public:
    static constexpr int WIDTH = 1024;
    static constexpr int HEIGHT = 512;
    static constexpr int CHUNK_W = CHUNK_COLUMNS;
    static constexpr int CHUNK_H = CHUNK_ROWS;
    static constexpr unsigned char NO_VIEW = 255;
    // Save point name that stands for the player start; never stored.
    static const char* const SPAWN_NAME;

    LevelData();

    // Tiles. Positions outside the grid are ignored (reads give 0, views 255).
    unsigned char get(int x, int y) const;
    void set(int x, int y, unsigned char id);
    unsigned char getColor(int x, int y) const;
    void setColor(int x, int y, unsigned char colour);
    unsigned char getExtraBit(int x, int y, int bit) const;
    void setExtraBit(int x, int y, int bit, unsigned char value);
    unsigned char getExtra(int x, int y) const;
    void setExtra(int x, int y, unsigned char extra);
    unsigned char getViewID(int cx, int cy) const;
    void setViewID(int cx, int cy, unsigned char id);
    void clear(unsigned char id);
    void fill(int x, int y, unsigned char id, unsigned char colour);
    void regrid(int x, int y);

    // Tile classes.
    static bool is_steel(unsigned char id);
    static bool is_tube(unsigned char id);
    static bool isASCII(unsigned char id);
    static bool isBlock(unsigned char id);
    bool tileIsSolid(int x, int y) const;
    bool tileIsAction(int x, int y) const;

    // Size of the stored part of the world.
    unsigned int getoptimalwidth();
    unsigned int getoptimalheight();
    unsigned int getViewDataWidth() const;
    unsigned int getViewDataHeight() const;
    // The tile plane, WIDTH x HEIGHT ids indexed y * WIDTH + x (for fast whole-world reads).
    const unsigned char* getTilePlane() const;
    // The extra plane, indexed as the tile plane.
    const unsigned char* getExtraPlane() const;

    // Player start, triggers, save points.
    sf::Vector2i getPlayerStart() const;
    void setPlayerStart(int x, int y);
    void addTrigger(int x1, int y1, int x2, int y2);
    void deleteTrigger(int x, int y);
    unsigned int getTriggerNumber() const;
    Trigger getTriggerAtPosition(unsigned int i) const;
    void setSavePoint(int x, int y, const std::string& name);
    void fixSavePoints();
    sf::Vector2i getSavePointPositionFromName(const std::string& name) const;
    std::string getSavePointNameFromPosition(int x, int y) const;
    unsigned int getSavePointCount() const;
    std::string getSavePointNameFromIndex(unsigned int i) const;
    sf::Vector2i getSavePointPositionFromIndex(unsigned int i) const;

    // Totals counted by the last load from a file.
    unsigned int getOrbCount() const;
    unsigned int getCollectionCount() const;
    unsigned int getCollectionRedCount() const;
    // How many orbs, green and red collection items the tile plane holds right now.
    int getLiveOrbCount() const;
    int getLiveCollectionCount() const;
    int getLiveCollectionRedCount() const;

    // Undo (editor).
    void setInEditor(bool inEditor);
    bool getInEditor() const;
    void increaseUndoLevel();
    void performUndo();
    void clearUndoes();
    int getUndoLevel() const;
    const std::vector<Vector5<int>>& getUndoRecords() const;

    // Backups (gameplay and saved games).
    void setBackupMode(bool on);
    bool getBackupMode() const;
    void changeTileAt(int x, int y, unsigned char id, unsigned char colour);
    void backupBackups();
    void clearBackups();
    void restore();
    void applyAllChanges();
    const std::vector<Vector4<int>>& getPriorValues() const;
    const std::vector<Vector4<int>>& getPendingChanges() const;
    const std::vector<Vector4<int>>& getSavedChanges() const;

    // Level file and backups block.
    bool saveToFile(const std::string& path);
    bool loadFromFile(const std::string& path);
    void saveToHandle(WFile* file);
    void loadFromHandle(WFile* file);
    void saveBackupsAndStuff(WFile* file) const;
    void loadBackupsAndStuff(WFile* file);

private:
    static bool inGrid(int x, int y);
    static bool inViewPlane(int cx, int cy);
    void recordUndo(int x, int y);
    // What clear(0) does to everything but the tile and extra planes.
    void clearAllButTheTilePlanes();
    void markViewsUsed(int columns, int rows);
    void scanExtents();

    bool inEditor;
    int undoLevel;
    std::vector<Vector5<int>> undoRecords;
    int liveOrbs, liveCollection, liveCollectionRed;
    unsigned int orbsAtLoad, collectionAtLoad, collectionRedAtLoad;
    unsigned int extentX, extentY;
    std::vector<Trigger> triggers;
    std::vector<std::string> savePointNames;
    std::vector<sf::Vector2i> savePointPositions;
    std::vector<Vector4<int>> priorValues, pendingChanges, savedChanges;
    int startX, startY;
    bool backupMode;
    // Every view entry outside columns 0 to viewsUsedW - 1 and rows 0 to viewsUsedH - 1 is
    // NO_VIEW, so clearing and measuring the view plane only visit that corner.
    int viewsUsedW, viewsUsedH;
    unsigned char tiles[WIDTH * HEIGHT];
    unsigned char extras[WIDTH * HEIGHT];
    unsigned char views[WIDTH * HEIGHT];
};
