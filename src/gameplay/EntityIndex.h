#pragma once
// The level's entities by kind, for collision queries that look only at the entities of the
// kind asked for instead of the whole list. Each kind's entities are kept in list order, so the
// first touching one is the one a walk of the whole list would find first.
//
// A kind with many members (a crowded room) is also kept in a coarse grid of square cells: a
// query then looks only at the members in the cells its box covers (and at the few whose boxes
// are too large or malformed to bin), and takes the one earliest in list order that touches.
// Entities move (and change their boxes) only in their own update, in their constructor or
// when loaded; so the grid stays exact by binning each entity again when its own update is
// over (and, during it, before each query), and by checking every member at the start of each
// update pass and at every query made outside a pass.
//
// The index follows the list through the level's reports: an entity appended (add), an entity
// erased (the update pass), and "the list changed" for everything else (a room refilled, a game
// loaded, the list edited by hand), after which the index is built again at the next query. As
// a second line of defence a query also rebuilds when the list's length or end entries are not
// what the index last saw. An entity's kind is fixed once it is in the list (each class sets it
// in its constructor, a loaded entity before it is listed).
//
// Side effect: a walk of the list refreshes the boxes (mask.x / mask.y) of the candidates it
// passes. The kind's list still does so; the grid refreshes only the entity it returns (the
// others' boxes are refreshed by their own next query anyway; only a full save records them).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/Hitbox.h"

class cEntity;

class EntityIndex {
public:
    // Kinds with at least this many members are kept in the grid as well, from the start of the
    // next update pass (or the next query outside one) on, until the index is built again.
    static constexpr std::size_t GRID_MIN = 32;
    // Cell side in pixels (four tiles); boxes over more than WIDE_CELLS cells are not binned.
    static constexpr int CELL = 96;
    static constexpr long long WIDE_CELLS = 16;

    // The list got `entity` appended at its end.
    void appended(const std::vector<cEntity*>& list, cEntity* entity);
    // `entity` was taken out of the list (and is about to be deleted).
    void erased(const std::vector<cEntity*>& list, cEntity* entity);
    // The list changed in some other way: build again at the next query.
    void invalidate();

    // The update pass: entities run one after the other, each announced before its update.
    void beginPass();
    void updating(cEntity* entity);
    void endPass();

    // The first entity of `kind` in list order, other than `asker`, whose box (at its position)
    // touches `box`; null when none does.
    cEntity* firstTouching(const std::vector<cEntity*>& list, const std::string& kind, const cEntity* asker,
                           const Hitbox& box);

    // Whether queries about `kind` go through the grid (for tests).
    bool usesGrid(const std::string& kind) const;

private:
    struct Entry {
        std::uint64_t order;  // rises along the list within a kind
        cEntity* entity;
    };
    // The cells a box is binned in: none (a box of no size touches nothing), a rectangle of
    // cells, or the kind's list of boxes checked by every query.
    struct Cells {
        enum Shape : unsigned char { NONE, RECT, WIDE } shape = NONE;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Cells& o) const;
    };
    struct Kind {
        std::vector<cEntity*> members;  // list order
        bool gridded = false;
        std::uint64_t nextOrder = 0;
        std::unordered_map<std::uint64_t, std::vector<Entry>> cells;
        std::vector<Entry> wide;
    };
    // A member of a gridded kind and where it is binned.
    struct Placed {
        Kind* kind;
        std::uint64_t order;
        Hitbox box;
        Cells cells;
    };

    bool follows(const std::vector<cEntity*>& list) const;
    void rebuild(const std::vector<cEntity*>& list);
    void remember(const std::vector<cEntity*>& list);
    void startGrid(Kind& kind);
    void place(Kind& kind, cEntity* entity);
    void bin(cEntity* entity, const Placed& at);
    void unbin(cEntity* entity, const Placed& at);
    static void dropEntry(std::vector<Entry>& entries, const cEntity* entity);
    // Bins the entity again when its box moved since it was binned.
    void settle(cEntity* entity, Placed& at);
    void settleAll();
    void settleCurrent();
    void setCurrent(cEntity* entity);
    static Cells cellsOf(const Hitbox& box);
    cEntity* gridQuery(Kind& kind, const Cells& area, const cEntity* asker, const Hitbox& box);

    std::unordered_map<std::string, Kind> byKind;
    std::unordered_map<const cEntity*, Placed> placed;
    bool valid = false;
    std::size_t size = 0;
    const cEntity* front = nullptr;
    const cEntity* back = nullptr;
    // The update pass: the entity whose update runs (null between updates) and whether every
    // member must be checked at the next query.
    bool inPass = false;
    bool checkAll = false;
    cEntity* current = nullptr;
    Placed* currentAt = nullptr;  // its place, once looked up (null when not in the grid)
    bool currentLooked = false;
};
