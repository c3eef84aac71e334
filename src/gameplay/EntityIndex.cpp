#include "gameplay/EntityIndex.h"

#include <algorithm>

#include "gameplay/Hitbox.h"
#include "gameplay/cEntity.h"

void EntityIndex::remember(const std::vector<cEntity*>& list) {
    size = list.size();
    front = list.empty() ? nullptr : list.front();
    back = list.empty() ? nullptr : list.back();
}

bool EntityIndex::follows(const std::vector<cEntity*>& list) const {
    if (!valid || list.size() != size) return false;
    return list.empty() || (list.front() == front && list.back() == back);
}

void EntityIndex::rebuild(const std::vector<cEntity*>& list) {
    for (auto& kind : byKind) kind.second.clear();
    for (cEntity* e : list) byKind[e->typeName()].push_back(e);
    valid = true;
    remember(list);
}

void EntityIndex::appended(const std::vector<cEntity*>& list, cEntity* entity) {
    // Only an index that matched the list before the append can take it in.
    if (!valid || list.size() != size + 1 || (size > 0 && list.front() != front)) {
        valid = false;
        return;
    }
    byKind[entity->typeName()].push_back(entity);
    remember(list);
}

void EntityIndex::erased(const std::vector<cEntity*>& list, cEntity* entity) {
    if (!valid || list.size() + 1 != size) {
        valid = false;
        return;
    }
    auto kind = byKind.find(entity->typeName());
    if (kind == byKind.end()) {
        valid = false;
        return;
    }
    std::vector<cEntity*>& members = kind->second;
    auto at = std::find(members.begin(), members.end(), entity);
    if (at == members.end()) {
        valid = false;
        return;
    }
    members.erase(at);
    remember(list);
}

cEntity* EntityIndex::firstTouching(const std::vector<cEntity*>& list, const std::string& kind,
                                    const cEntity* asker, const Hitbox& box) {
    if (!follows(list)) rebuild(list);
    auto found = byKind.find(kind);
    if (found == byKind.end()) return nullptr;
    for (cEntity* other : found->second) {
        if (other == asker) continue;
        if (box.collides(other->getHitbox())) return other;
    }
    return nullptr;
}
