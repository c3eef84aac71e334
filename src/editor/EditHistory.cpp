/*
 * Keeps undo and redo for the level editor as lists of differences rather than copies of the
 * world. begin takes a snapshot, the caller edits the world, and commit compares the two and
 * stores an EditStep with the values before and after. undo and redo write one side of a step back
 * and move it between done and undone. used holds the size of the steps in both lists, and trim
 * drops old steps once it passes the limit.
 */
#include "editor/EditHistory.h"

#include <cstring>

namespace {

constexpr std::size_t CELLS = static_cast<std::size_t>(LevelData::WIDTH) * LevelData::HEIGHT;

// Lays the view ids out row by row; commit turns an index back into a column and row with % and /
// by VIEW_COLUMNS.
std::vector<unsigned char> viewsOf(const LevelData& world) {
    std::vector<unsigned char> out(EditHistory::VIEW_COLUMNS * EditHistory::VIEW_ROWS);
    for (int cy = 0; cy < EditHistory::VIEW_ROWS; ++cy) {
        for (int cx = 0; cx < EditHistory::VIEW_COLUMNS; ++cx) {
            out[cy * EditHistory::VIEW_COLUMNS + cx] = world.getViewID(cx, cy);
        }
    }
    return out;
}

// Writes the world's cells without adding to the world's own undo records.
class QuietEdits {
public:
    explicit QuietEdits(LevelData& w) : world(w), wasInEditor(w.getInEditor()) { world.setInEditor(false); }
    // Puts back the flag found at construction, so a world that was not in the editor stays that
    // way.
    ~QuietEdits() { world.setInEditor(wasInEditor); }

private:
    LevelData& world;
    bool wasInEditor;
};

}  // namespace

bool WorldParts::operator==(const WorldParts& o) const {
    // The sizes are compared first because the loop below indexes both trigger lists with one
    // counter. Order matters: the same triggers in another order count as a change.
    if (start != o.start || triggers.size() != o.triggers.size() || savePoints != o.savePoints) return false;
    for (std::size_t i = 0; i < triggers.size(); ++i) {
        const Trigger &a = triggers[i], &b = o.triggers[i];
        if (a.x1 != b.x1 || a.y1 != b.y1 || a.x2 != b.x2 || a.y2 != b.y2) return false;
    }
    return true;
}

WorldParts WorldParts::of(const LevelData& world) {
    WorldParts p;
    for (unsigned int i = 0; i < world.getTriggerNumber(); ++i) p.triggers.push_back(world.getTriggerAtPosition(i));
    for (unsigned int i = 0; i < world.getSavePointCount(); ++i) {
        p.savePoints.emplace_back(world.getSavePointNameFromIndex(i), world.getSavePointPositionFromIndex(i));
    }
    p.start = world.getPlayerStart();
    return p;
}

// Replaces rather than merges: the world's own triggers and save points are removed first, then
// the recorded ones are added in their recorded order.
void WorldParts::applyTo(LevelData& world) const {
    // Each deletion removes at least the first trigger or save point; the guards only stop a loop
    // that would not end.
    for (unsigned int n = world.getTriggerNumber(); n > 0;) {
        Trigger t = world.getTriggerAtPosition(0);
        world.deleteTrigger(t.x1, t.y1);
        const unsigned int left = world.getTriggerNumber();
        if (left >= n) break;
        n = left;
    }
    for (const Trigger& t : triggers) world.addTrigger(t.x1, t.y1, t.x2, t.y2);
    for (unsigned int n = world.getSavePointCount(); n > 0;) {
        sf::Vector2i p = world.getSavePointPositionFromIndex(0);
        world.setSavePoint(p.x, p.y, "");
        const unsigned int left = world.getSavePointCount();
        if (left >= n) break;
        n = left;
    }
    for (const auto& point : savePoints) world.setSavePoint(point.second.x, point.second.y, point.first);
    world.setPlayerStart(start.x, start.y);
}

std::size_t WorldParts::bytes() const {
    std::size_t n = sizeof(WorldParts) + triggers.size() * sizeof(Trigger);
    for (const auto& p : savePoints) n += sizeof(p) + p.first.size();
    return n;
}

// commit adds this figure to used and trim takes it off again, so it must not change while a step
// is stored.
std::size_t EditStep::bytes() const {
    std::size_t n = sizeof(EditStep) + cells.size() * sizeof(Run) + views.size() * sizeof(ViewChange);
    if (partsChanged) n += partsBefore.bytes() + partsAfter.bytes();
    return n;
}

void EditStep::apply(LevelData& world, bool after) const {
    QuietEdits quiet(world);
    for (const Run& r : cells) {
        const unsigned char tile = after ? r.tileAfter : r.tileBefore;
        const unsigned char extra = after ? r.extraAfter : r.extraBefore;
        // A run may go on from the end of one row into the next, so each index is split by itself.
        // In a world 1024 wide, index 2050 is x 2, y 2.
        for (uint32_t i = r.at; i < r.at + r.length; ++i) {
            const int x = static_cast<int>(i % LevelData::WIDTH), y = static_cast<int>(i / LevelData::WIDTH);
            world.set(x, y, tile);
            world.setExtra(x, y, extra);
        }
    }
    for (const ViewChange& v : views) world.setViewID(v.cx, v.cy, after ? v.after : v.before);
    if (partsChanged) (after ? partsAfter : partsBefore).applyTo(world);
}

void EditHistory::begin(const LevelData& world) {
    // A second begin before commit keeps the first snapshot, so nested edits end up in one step.
    if (open) return;
    tilesBefore.assign(world.getTilePlane(), world.getTilePlane() + CELLS);
    extrasBefore.assign(world.getExtraPlane(), world.getExtraPlane() + CELLS);
    viewsBefore = viewsOf(world);
    partsBefore = WorldParts::of(world);
    open = true;
}

bool EditHistory::commit(const LevelData& world) {
    if (!open) return false;
    open = false;
    EditStep step;
    const unsigned char* tiles = world.getTilePlane();
    const unsigned char* extras = world.getExtraPlane();
    const unsigned char* oldTiles = tilesBefore.data();
    const unsigned char* oldExtras = extrasBefore.data();
    constexpr std::size_t BLOCK = 1024;
    // Both the comparison and the inner loop read whole blocks, so CELLS must be a multiple of
    // BLOCK.
    for (std::size_t block = 0; block < CELLS; block += BLOCK) {
        // Most of the world is untouched: whole rows are skipped with one comparison.
        if (std::memcmp(tiles + block, oldTiles + block, BLOCK) == 0 &&
            std::memcmp(extras + block, oldExtras + block, BLOCK) == 0) {
            continue;
        }
        for (std::size_t i = block; i < block + BLOCK; ++i) {
            if (tiles[i] == oldTiles[i] && extras[i] == oldExtras[i]) continue;
            EditStep::Run* last = step.cells.empty() ? nullptr : &step.cells.back();
            // A run grows only if the cell is the next one and all four values match. Painting
            // five equal cells gives one run of 5; if the third held another tile before, it gives
            // runs of 2, 1 and 2.
            if (last && last->at + last->length == i && last->tileBefore == oldTiles[i] &&
                last->extraBefore == oldExtras[i] && last->tileAfter == tiles[i] && last->extraAfter == extras[i]) {
                ++last->length;
            } else {
                step.cells.push_back({static_cast<uint32_t>(i), 1, oldTiles[i], oldExtras[i], tiles[i], extras[i]});
            }
        }
    }
    const std::vector<unsigned char> views = viewsOf(world);
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (views[i] == viewsBefore[i]) continue;
        step.views.push_back({static_cast<uint16_t>(i % VIEW_COLUMNS), static_cast<uint16_t>(i / VIEW_COLUMNS),
                              viewsBefore[i], views[i]});
    }
    WorldParts partsAfter = WorldParts::of(world);
    if (!(partsAfter == partsBefore)) {
        step.partsChanged = true;
        // Moving is fine here because the snapshot is reset just below.
        step.partsBefore = std::move(partsBefore);
        step.partsAfter = std::move(partsAfter);
    }
    // Assigning new vectors gives the memory of the two planes back, where clear() would keep
    // their capacity.
    tilesBefore = std::vector<unsigned char>();
    extrasBefore = std::vector<unsigned char>();
    partsBefore = WorldParts();
    // An edit that changed nothing ends here, before the redo list is dropped.
    if (step.empty()) return false;
    // The sizes must come off used while the steps still exist. A new edit makes the undone steps
    // invalid, as they were recorded against another state.
    for (const EditStep& s : undone) used -= s.bytes();
    undone.clear();
    used += step.bytes();
    step.id = nextId++;
    done.push_back(std::move(step));
    trim();
    return true;
}

bool EditHistory::undo(LevelData& world) {
    if (done.empty()) return false;
    // Steps must be undone from the newest back, since each one holds only the cells it changed.
    // The step stays in memory, so used does not change.
    done.back().apply(world, false);
    undone.push_back(std::move(done.back()));
    done.pop_back();
    return true;
}

bool EditHistory::redo(LevelData& world) {
    if (undone.empty()) return false;
    undone.back().apply(world, true);
    done.push_back(std::move(undone.back()));
    undone.pop_back();
    return true;
}

void EditHistory::clear() {
    done.clear();
    undone.clear();
    used = 0;
    // Also drops an edit that was begun but not committed; a commit after this returns false.
    open = false;
    // A cleared history starts from a state no earlier number names.
    baseState = nextId++;
}

void EditHistory::setLimit(std::size_t limitBytes) {
    limit = limitBytes;
    // A lower limit takes effect at once, not at the next commit.
    trim();
}

void EditHistory::trim() {
    // The oldest steps go first; the newest one stays even when it alone is over the limit.
    while (used > limit && done.size() > 1) {
        used -= done.front().bytes();
        // Undoing all the steps that remain now leads to the state this dropped step left, so its
        // number becomes the base.
        baseState = done.front().id;
        done.pop_front();
    }
}
