#pragma once
// The editor's undo and redo: each step holds what one edit changed, before and after, in every
// part of the world an edit can reach (tiles with their colours and extra bits, view ids,
// triggers, save points, the player start). A step is taken by comparing the world with a
// snapshot made when the edit began, so every tool is covered the same way and an edit that
// changes nothing leaves no step. Runs of neighbouring tiles that changed alike are stored
// once, and the history keeps within a byte limit by dropping its oldest steps.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include <SFML/System/Vector2.hpp>

#include "world/LevelData.h"

struct WorldParts {
    std::vector<Trigger> triggers;
    std::vector<std::pair<std::string, sf::Vector2i>> savePoints;
    sf::Vector2i start;
    bool operator==(const WorldParts& o) const;
    static WorldParts of(const LevelData& world);
    void applyTo(LevelData& world) const;
    std::size_t bytes() const;
};

struct EditStep {
    // Cells at + 0 .. at + length - 1 of the planes, all with the same values before and after.
    struct Run {
        uint32_t at, length;
        uint8_t tileBefore, extraBefore, tileAfter, extraAfter;
    };
    struct ViewChange {
        uint16_t cx, cy;
        uint8_t before, after;
    };
    uint64_t id = 0;  // the state of the world after this step
    std::vector<Run> cells;
    std::vector<ViewChange> views;
    bool partsChanged = false;
    WorldParts partsBefore, partsAfter;

    bool empty() const { return cells.empty() && views.empty() && !partsChanged; }
    std::size_t bytes() const;
    void apply(LevelData& world, bool after) const;
};

class EditHistory {
public:
    static constexpr std::size_t DEFAULT_LIMIT = 32u << 20;
    // Chunks an edit can reach: the ones that lie over the tile grid.
    static constexpr int VIEW_COLUMNS = (LevelData::WIDTH + LevelData::CHUNK_W - 1) / LevelData::CHUNK_W;
    static constexpr int VIEW_ROWS = LevelData::HEIGHT / LevelData::CHUNK_H;

    explicit EditHistory(std::size_t limitBytes = DEFAULT_LIMIT) : limit(limitBytes) {}

    // Starts an edit: remembers the world as it is now. Does nothing while an edit is open.
    void begin(const LevelData& world);
    bool isOpen() const { return open; }
    // Ends the open edit; true when it changed something (then it is a new undo step and the
    // redo steps are gone).
    bool commit(const LevelData& world);
    bool undo(LevelData& world);
    bool redo(LevelData& world);
    void clear();

    // A number for the world's state as the history sees it: equal numbers mean an equal world
    // (undoing back to a saved state gives the saved state's number again).
    uint64_t state() const { return done.empty() ? baseState : done.back().id; }
    std::size_t undoCount() const { return done.size(); }
    std::size_t redoCount() const { return undone.size(); }
    std::size_t bytes() const { return used; }
    void setLimit(std::size_t limitBytes);

private:
    void trim();

    std::size_t limit;
    std::size_t used = 0;
    bool open = false;
    uint64_t nextId = 1, baseState = 0;
    std::vector<unsigned char> tilesBefore, extrasBefore, viewsBefore;
    WorldParts partsBefore;
    std::deque<EditStep> done, undone;
};
