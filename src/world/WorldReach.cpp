// Reachability of a world's tiles for a player (see WorldReach.h).
#include "world/WorldReach.h"

#include "gameplay/ReachTables.h"
#include "world/LevelData.h"
#include "world/TileTraits.h"
#include "world/WorldGeometry.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The view id of the chunk that holds tile (x, y).
unsigned char viewOfTile(const LevelData& level, int x, int y) {
    const sf::Vector2i cell = viewCellOfTile(x, y);
    return level.getViewID(cell.x, cell.y);
}

class Walker {
public:
    Walker(const LevelData& level, unsigned char powers, const std::set<int>& openViews)
        : level_(level), powers_(powers), openViews_(openViews),
          seen_(2 * LevelData::WIDTH * LevelData::HEIGHT, false),
          touched_(LevelData::WIDTH * LevelData::HEIGHT, false) {}

    void run(sf::Vector2i start) {
        fallInto(start.x, start.y, 0);
        while (!queue_.empty()) {
            State s = queue_.front();
            queue_.pop_front();
            expand(s);
        }
    }

    const std::vector<bool>& touchedTiles() const { return touched_; }

    bool touched(int x, int y) const { return inGrid(x, y) && touched_[y * LevelData::WIDTH + x]; }

private:
    struct State { int x, y, sight; };

    static bool inGrid(int x, int y) {
        return x >= 0 && y >= 0 && x < LevelData::WIDTH && y < LevelData::HEIGHT;
    }

    bool vanished(int x, int y, int sight) const { return sight && level_.getExtraBit(x, y, 0); }

    bool solid(int x, int y, int sight) const {
        if (!inGrid(x, y)) return true;
        if (vanished(x, y, sight)) return false;
        unsigned char t = level_.get(x, y);
        if (tileTraits(t).seenSolid) return sight != 0;
        if (t == TILE_STRONGIUM && (powers_ & POWERUP_SHOT)) return false;
        if (t == TILE_DOOR) return !openViews_.count(viewOfTile(level_, x, y));
        return tileTraits(t).solid;
    }

    bool deadly(int x, int y, int sight) const {
        if (vanished(x, y, sight)) return false;
        const TileTraits& t = tileTraits(level_.get(x, y));
        return t.kills || (t.lava && !(powers_ & POWERUP_FIRE));
    }

    bool swimmable(int x, int y, int sight) const {
        if (vanished(x, y, sight)) return false;
        const TileTraits& t = tileTraits(level_.get(x, y));
        return t.water || (t.lava && (powers_ & POWERUP_FIRE));
    }

    bool open(int x, int y, int sight) const { return !solid(x, y, sight) && !deadly(x, y, sight); }

    void touch(int x, int y) {
        if (inGrid(x, y)) touched_[y * LevelData::WIDTH + x] = true;
    }

    // Drops from (x, y) until something holds the player; queues where he comes to rest.
    void fallInto(int x, int y, int sight) {
        while (true) {
            if (!inGrid(x, y) || !open(x, y, sight)) return;
            touch(x, y);
            if (swimmable(x, y, sight) || solid(x, y + 1, sight)) break;
            ++y;
        }
        size_t key = (static_cast<size_t>(sight) * LevelData::HEIGHT + y) * LevelData::WIDTH + x;
        if (seen_[key]) return;
        seen_[key] = true;
        queue_.push_back({x, y, sight});
    }

    void expand(const State& s) {
        if ((powers_ & POWERUP_XRAY) && open(s.x, s.y, !s.sight)) fallInto(s.x, s.y, !s.sight);
        for (int dir : {-1, 1})
            if (open(s.x + dir, s.y, s.sight)) fallInto(s.x + dir, s.y, s.sight);
        if (swimmable(s.x, s.y, s.sight)) {
            if (open(s.x, s.y - 1, s.sight)) {
                touch(s.x, s.y - 1);
                fallInto(s.x, s.y - 1, s.sight);
                // Leaving the water upward onto a bank beside the surface, as high as the
                // real player gets out of water.
                const int rise = reachTable((powers_ & POWERUP_JUMP) != 0, false).swimRise;
                for (int dir : {-1, 1})
                    for (int k = 0; k <= rise; ++k)
                        if (open(s.x + dir, s.y - 1 - k, s.sight) && columnOpen(s.x, s.y - 1, s.y - 1 - k, s.sight))
                            fallInto(s.x + dir, s.y - 1 - k, s.sight);
            }
            if (open(s.x, s.y + 1, s.sight)) fallInto(s.x, s.y + 1, s.sight);
        }
        jump(s);
        portal(s);
    }

    // Where a fall from (x, y) comes to rest, or -1 when something deadly or the grid's edge
    // ends it first.
    int restingRow(int x, int y, int sight) const {
        for (; inGrid(x, y) && open(x, y, sight); ++y)
            if (swimmable(x, y, sight) || solid(x, y + 1, sight)) return y;
        return -1;
    }

    bool columnOpen(int x, int from, int to, int sight) const {
        for (int y = std::min(from, to); y <= std::max(from, to); ++y)
            if (!open(x, y, sight)) return false;
        return true;
    }

    // Jumps from standing, with the reach the real player code showed on test worlds: a landing
    // dh tiles higher (negative: lower) counts when it is at most gapAt(dh) + 1 columns away and
    // some arc over the way is clear: up the take-off column to an apex row no higher than the
    // highest ledge, across that row and down (or up) the landing column.
    void jump(const State& s) {
        if (!solid(s.x, s.y + 1, s.sight) || swimmable(s.x, s.y, s.sight)) return;
        const ReachTable& t = reachTable((powers_ & POWERUP_JUMP) != 0, (powers_ & POWERUP_RUN) != 0);
        for (int apex = 1; apex <= t.rise && open(s.x, s.y - apex, s.sight); ++apex) {
            touch(s.x, s.y - apex);
            fallInto(s.x, s.y - apex, s.sight);
        }
        const int farthest = t.gapAt(ReachTable::kLow) + 1;
        for (int dir : {-1, 1}) {
            for (int d = 1; d <= farthest; ++d) {
                const int x = s.x + dir * d;
                for (int apex = 0; apex <= t.rise; ++apex) {
                    const int row = s.y - apex;
                    if (!columnOpen(s.x, s.y, row, s.sight)) break;
                    bool across = true;
                    for (int i = 1; i <= d && across; ++i) across = open(s.x + dir * i, row, s.sight);
                    if (!across) continue;
                    const int rest = restingRow(x, row, s.sight);
                    if (rest < 0 || d > t.gapAt(s.y - rest) + 1) continue;
                    for (int i = 1; i <= d; ++i) touch(s.x + dir * i, row);
                    fallInto(x, row, s.sight);
                }
            }
        }
    }

    void portal(const State& s) {
        // The moon man's death opens a portal two tiles below the tile it stood on.
        bool moonPortal = level_.get(s.x, s.y - 2) == TILE_MOONMAN;
        if (level_.get(s.x, s.y) != TILE_PORTAL && !moonPortal) return;
        for (unsigned int i = 0; i < level_.getTriggerNumber(); ++i) {
            Trigger t = level_.getTriggerAtPosition(i);
            if (t.x1 == s.x && t.y1 == s.y) fallInto(t.x2, t.y2, s.sight);
            if (t.x2 == s.x && t.y2 == s.y) fallInto(t.x1, t.y1, s.sight);
        }
    }

    const LevelData& level_;
    unsigned char powers_;
    const std::set<int>& openViews_;
    std::vector<bool> seen_;
    std::vector<bool> touched_;
    std::deque<State> queue_;
};

}  // namespace

ReachReport checkReachability(const LevelData& level) {
    ReachReport report;
    unsigned char powers = 0;
    std::set<int> openViews;
    sf::Vector2i start = level.getPlayerStart();
    int passes[POWERUP_COUNT] = {-1, -1, -1, -1, -1};
    // Each pass may grant powerups or open rooms; repeat until nothing more is gained.
    for (int pass = 0;; ++pass) {
        Walker walker(level, powers, openViews);
        walker.run(start);
        unsigned char newPowers = powers;
        std::set<int> newViews = openViews;
        report = ReachReport{};
        for (int y = 0; y < LevelData::HEIGHT; ++y) {
            for (int x = 0; x < LevelData::WIDTH; ++x) {
                const TileTraits& t = tileTraits(level.get(x, y));
                bool hit = walker.touched(x, y);
                if (hit) newViews.insert(viewOfTile(level, x, y));
                if (t.item == TileItem::Green && !hit) report.unreachableGreen.push_back({x, y});
                if (t.item == TileItem::Red && !hit) report.unreachableRed.push_back({x, y});
                if (t.item == TileItem::Powerup) {
                    if (hit) newPowers |= t.powerup;
                    else report.unreachablePowerups.push_back({x, y});
                }
            }
        }
        newViews.erase(LevelData::NO_VIEW);
        report.viewsReached = newViews;
        report.powerupsReached = newPowers;
        report.touched = walker.touchedTiles();
        for (int bit = 0; bit < POWERUP_COUNT; ++bit)
            if ((newPowers & ALL_POWERUPS[bit]) && passes[bit] < 0) passes[bit] = pass;
        for (int bit = 0; bit < POWERUP_COUNT; ++bit) report.powerupPass[bit] = passes[bit];
        if (newPowers == powers && newViews == openViews) break;
        powers = newPowers;
        openViews = newViews;
    }
    return report;
}
