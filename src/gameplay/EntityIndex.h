#pragma once
// The level's entities by kind, for collision queries that look only at the entities of the
// kind asked for instead of the whole list. Each kind's entities are kept in list order, so the
// first touching one is the one a walk of the whole list would find first, and the same
// entities have their boxes refreshed on the way.
//
// The index follows the list through the level's reports: an entity appended (add), an entity
// erased (the update pass), and "the list changed" for everything else (a room refilled, a game
// loaded, the list edited by hand), after which the index is built again at the next query. As
// a second line of defence a query also rebuilds when the list's length or end entries are not
// what the index last saw. An entity's kind is fixed once it is in the list (each class sets it
// in its constructor, a loaded entity before it is listed).
#include <string>
#include <unordered_map>
#include <vector>

class cEntity;
struct Hitbox;

class EntityIndex {
public:
    // The list got `entity` appended at its end.
    void appended(const std::vector<cEntity*>& list, cEntity* entity);
    // `entity` was taken out of the list (and is about to be deleted).
    void erased(const std::vector<cEntity*>& list, cEntity* entity);
    // The list changed in some other way: build again at the next query.
    void invalidate() { valid = false; }

    // The first entity of `kind` in list order, other than `asker`, whose box (refreshed from
    // its position) touches `box`; null when none does.
    cEntity* firstTouching(const std::vector<cEntity*>& list, const std::string& kind, const cEntity* asker,
                           const Hitbox& box);

private:
    bool follows(const std::vector<cEntity*>& list) const;
    void rebuild(const std::vector<cEntity*>& list);
    void remember(const std::vector<cEntity*>& list);

    std::unordered_map<std::string, std::vector<cEntity*>> byKind;
    bool valid = false;
    std::size_t size = 0;
    const cEntity* front = nullptr;
    const cEntity* back = nullptr;
};
