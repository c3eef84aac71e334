#include "gameplay/EntityIndex.h"

#include <algorithm>

#include "gameplay/cEntity.h"

namespace {

bool sameBox(const Hitbox& a, const Hitbox& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.xoffset == b.xoffset &&
           a.yoffset == b.yoffset;
}

long long cellOf(long long pixel) {
    const long long c = EntityIndex::CELL;
    return pixel >= 0 ? pixel / c : -((-pixel + c - 1) / c);
}

std::uint64_t cellKey(int cx, int cy) {
    return (std::uint64_t)(std::uint32_t)cx << 32 | (std::uint32_t)cy;
}
}  // namespace

bool EntityIndex::Cells::operator==(const Cells& o) const {
    if (shape != o.shape) return false;
    return shape != RECT || (x0 == o.x0 && y0 == o.y0 && x1 == o.x1 && y1 == o.y1);
}

EntityIndex::Cells EntityIndex::cellsOf(const Hitbox& box) {
    Cells cells;
    if (box.width == 0 || box.height == 0) return cells;
    // A box of negative size still touches some boxes (Hitbox::collides); it is checked always.
    if (box.width < 0 || box.height < 0) {
        cells.shape = Cells::WIDE;
        return cells;
    }
    const long long left = (long long)box.x + box.xoffset, top = (long long)box.y + box.yoffset;
    const long long x0 = cellOf(left), x1 = cellOf(left + box.width - 1);
    const long long y0 = cellOf(top), y1 = cellOf(top + box.height - 1);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > WIDE_CELLS) {
        cells.shape = Cells::WIDE;
        return cells;
    }
    cells.shape = Cells::RECT;
    cells.x0 = (int)x0;
    cells.y0 = (int)y0;
    cells.x1 = (int)x1;
    cells.y1 = (int)y1;
    return cells;
}

void EntityIndex::remember(const std::vector<cEntity*>& list) {
    size = list.size();
    front = list.empty() ? nullptr : list.front();
    back = list.empty() ? nullptr : list.back();
}

bool EntityIndex::follows(const std::vector<cEntity*>& list) const {
    if (!valid || list.size() != size) return false;
    return list.empty() || (list.front() == front && list.back() == back);
}

void EntityIndex::invalidate() {
    valid = false;
    // Nothing placed may be touched until the rebuild: the entities may be gone.
    placed.clear();
    checkAll = false;
    currentAt = nullptr;
    currentLooked = false;
}

void EntityIndex::rebuild(const std::vector<cEntity*>& list) {
    for (auto& kind : byKind) kind.second = Kind();
    placed.clear();
    currentAt = nullptr;
    currentLooked = false;
    for (cEntity* e : list) byKind[e->typeName()].members.push_back(e);
    valid = true;
    checkAll = false;
    remember(list);
}

void EntityIndex::startGrid(Kind& kind) {
    kind.gridded = true;
    currentLooked = false;  // the running entity may be among the members placed now
    for (cEntity* e : kind.members) place(kind, e);
}

void EntityIndex::place(Kind& kind, cEntity* entity) {
    Placed& at = placed[entity];
    at.kind = &kind;
    at.order = kind.nextOrder++;
    at.box = entity->placedHitbox();
    at.cells = cellsOf(at.box);
    bin(entity, at);
}

void EntityIndex::bin(cEntity* entity, const Placed& at) {
    const Entry entry{at.order, entity};
    if (at.cells.shape == Cells::WIDE) at.kind->wide.push_back(entry);
    if (at.cells.shape != Cells::RECT) return;
    for (int cx = at.cells.x0; cx <= at.cells.x1; ++cx)
        for (int cy = at.cells.y0; cy <= at.cells.y1; ++cy) at.kind->cells[cellKey(cx, cy)].push_back(entry);
}

void EntityIndex::dropEntry(std::vector<Entry>& entries, const cEntity* entity) {
    // Order within a cell does not matter (a query takes the lowest order), so the last entry
    // fills the gap.
    for (auto& e : entries) {
        if (e.entity != entity) continue;
        e = entries.back();
        entries.pop_back();
        return;
    }
}

void EntityIndex::unbin(cEntity* entity, const Placed& at) {
    if (at.cells.shape == Cells::WIDE) dropEntry(at.kind->wide, entity);
    if (at.cells.shape != Cells::RECT) return;
    for (int cx = at.cells.x0; cx <= at.cells.x1; ++cx)
        for (int cy = at.cells.y0; cy <= at.cells.y1; ++cy) {
            auto cell = at.kind->cells.find(cellKey(cx, cy));
            if (cell != at.kind->cells.end()) dropEntry(cell->second, entity);
        }
}

void EntityIndex::settle(cEntity* entity, Placed& at) {
    const Hitbox now = entity->placedHitbox();
    if (sameBox(now, at.box)) return;
    at.box = now;
    const Cells cells = cellsOf(now);
    if (cells == at.cells) return;
    unbin(entity, at);
    at.cells = cells;
    bin(entity, at);
}

void EntityIndex::settleAll() {
    for (auto& p : placed) settle(const_cast<cEntity*>(p.first), p.second);
}

void EntityIndex::settleCurrent() {
    if (!current) return;
    if (!currentLooked) {
        auto at = placed.find(current);
        currentAt = at == placed.end() ? nullptr : &at->second;
        currentLooked = true;
    }
    if (currentAt) settle(current, *currentAt);
}

void EntityIndex::setCurrent(cEntity* entity) {
    current = entity;
    currentAt = nullptr;
    currentLooked = false;
}

void EntityIndex::beginPass() {
    inPass = true;
    // Anything may have moved since the last pass (a test start, a probe): checked at the first
    // query, when the index is known to follow the list.
    checkAll = true;
    setCurrent(nullptr);
}

void EntityIndex::updating(cEntity* entity) {
    // The entity before it has finished moving: binned where it stopped.
    if (valid) settleCurrent();
    setCurrent(entity);
}

void EntityIndex::endPass() {
    // The last entity may have moved after its last query: the next pass checks everyone.
    setCurrent(nullptr);
    inPass = false;
}

void EntityIndex::appended(const std::vector<cEntity*>& list, cEntity* entity) {
    // Only an index that matched the list before the append can take it in.
    if (!valid || list.size() != size + 1 || (size > 0 && list.front() != front)) {
        invalidate();
        return;
    }
    Kind& kind = byKind[entity->typeName()];
    kind.members.push_back(entity);
    // A kind that grows crowded gets its grid between updates (see firstTouching).
    if (kind.gridded) place(kind, entity);
    remember(list);
}

void EntityIndex::erased(const std::vector<cEntity*>& list, cEntity* entity) {
    if (entity == current) setCurrent(nullptr);
    if (!valid || list.size() + 1 != size) {
        invalidate();
        return;
    }
    auto kind = byKind.find(entity->typeName());
    if (kind == byKind.end()) {
        invalidate();
        return;
    }
    std::vector<cEntity*>& members = kind->second.members;
    auto at = std::find(members.begin(), members.end(), entity);
    if (at == members.end()) {
        invalidate();
        return;
    }
    members.erase(at);
    auto spot = placed.find(entity);
    if (spot != placed.end()) {
        unbin(entity, spot->second);
        placed.erase(spot);
    }
    remember(list);
}

bool EntityIndex::usesGrid(const std::string& kind) const {
    auto found = byKind.find(kind);
    return valid && found != byKind.end() && found->second.gridded;
}

cEntity* EntityIndex::gridQuery(Kind& kind, const Cells& area, const cEntity* asker, const Hitbox& box) {
    Entry best{UINT64_MAX, nullptr};
    auto consider = [&](const Entry& e) {
        if (e.order >= best.order || e.entity == asker) return;
        if (box.collides(e.entity->placedHitbox())) best = e;
    };
    for (int cx = area.x0; cx <= area.x1; ++cx)
        for (int cy = area.y0; cy <= area.y1; ++cy) {
            auto cell = kind.cells.find(cellKey(cx, cy));
            if (cell == kind.cells.end()) continue;
            for (const Entry& e : cell->second) consider(e);
        }
    for (const Entry& e : kind.wide) consider(e);
    // The walk refreshes the box of the entity it returns.
    if (best.entity) best.entity->getHitbox();
    return best.entity;
}

cEntity* EntityIndex::firstTouching(const std::vector<cEntity*>& list, const std::string& kind,
                                    const cEntity* asker, const Hitbox& box) {
    if (!follows(list)) rebuild(list);
    if (!inPass || checkAll) {
        // Outside a pass nothing says who moved; at the start of one anything may have.
        for (auto& k : byKind)
            if (!k.second.gridded && k.second.members.size() >= GRID_MIN) startGrid(k.second);
        settleAll();
        checkAll = false;
    } else {
        settleCurrent();
    }
    auto found = byKind.find(kind);
    if (found == byKind.end()) return nullptr;
    Kind& members = found->second;
    if (members.gridded) {
        const Cells area = cellsOf(box);
        if (area.shape == Cells::NONE) return nullptr;  // a box of no size touches nothing
        if (area.shape == Cells::RECT) return gridQuery(members, area, asker, box);
    }
    for (cEntity* other : members.members) {
        if (other == asker) continue;
        if (box.collides(other->getHitbox())) return other;
    }
    return nullptr;
}
