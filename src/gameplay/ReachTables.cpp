// Reach tables from the real player code (see ReachTables.h).
#include "gameplay/ReachTables.h"

#include <memory>

#include "app/Engine.h"
#include "app/Game.h"
#include "app/PCmain.h"
#include "app/Replay.h"
#include "gameplay/PlayerProbe.h"
#include "world/LevelData.h"
#include "world/Powerups.h"
#include "world/TileManager.h"

namespace {

constexpr float kTile = 24;
constexpr int kFrames = 150;     // long enough for the highest jump and a deep fall
constexpr int kHoldFrames = 8;   // the jump push is spent after six frames held
constexpr int kLastPress = 40;   // the start is three tiles from the edge

unsigned char powersOf(bool highJump, bool running) {
    return static_cast<unsigned char>((highJump ? POWERUP_JUMP : 0) | (running ? POWERUP_RUN : 0));
}

// Right from the second frame (a key held as a level opens counts as down already); running
// begins with a double tap; the jump is pressed at frame `press`.
unsigned controlAt(int frame, int press, bool running) {
    if (frame == 0 || (running && frame == 2)) return 0;
    unsigned c = CONTROL_RIGHT;
    if (frame >= press && frame < press + kHoldFrames) c |= CONTROL_JUMP;
    return c;
}

bool crosses(PlayerProbe& probe, bool highJump, bool running, int dh, int gap, int press) {
    probe.place(kTile * kPitStartX, kTile * (kPitFloorY - 1), powersOf(highJump, running));
    const float landY = kTile * (kPitFloorY - dh - 1);
    const float farFloor = kTile * (kPitEdge + 1 + gap);
    for (int f = 0; f < kFrames; ++f) {
        PlayerProbe::State s = probe.step(controlAt(f, press, running));
        if (s.dead) return false;
        if (f > press && s.standing) return s.y == landY && s.x + kTile > farFloor;
    }
    return false;
}

int firstCrossingPress(PlayerProbe& probe, bool highJump, bool running, int dh, int gap) {
    drawPitWorld(probe.world(), dh, gap);
    for (int press = running ? 4 : 1; press <= kLastPress; ++press)
        if (crosses(probe, highJump, running, dh, gap, press)) return press;
    return -1;
}

// A pool of water with a bank beside it whose top lies `dh` tiles above the surface.
bool swimsOut(PlayerProbe& probe, bool highJump, int dh) {
    LevelData& w = probe.world();
    w.clear(0);
    const int surface = 15;
    for (int y = 10; y <= 31; ++y) w.set(9, y, TILE_STONE);
    for (int x = 9; x <= 30; ++x) w.set(x, 31, TILE_STONE);
    for (int x = 10; x <= 19; ++x)
        for (int y = surface; y < 31; ++y) w.set(x, y, TILE_WATER);
    for (int x = 20; x <= 30; ++x)
        for (int y = surface - dh; y < 31; ++y) w.set(x, y, TILE_STONE);
    probe.place(kTile * 17, kTile * 20, powersOf(highJump, false));
    for (int f = 0; f < kFrames; ++f) {
        PlayerProbe::State s = probe.step(CONTROL_RIGHT | CONTROL_JUMP);
        if (s.standing && !s.swimming && s.x >= kTile * 20 - 23) return s.y == kTile * (surface - dh - 1);
    }
    return false;
}

ReachTable measure(bool highJump, bool running) {
    Game game(&eng);
    PlayerProbe probe(&game);
    ReachTable t;
    for (int dh = ReachTable::kLow; dh <= ReachTable::kHigh; ++dh) {
        int widest = -1;
        for (int gap = 0; gap < 40 && firstCrossingPress(probe, highJump, running, dh, gap) >= 0; ++gap) widest = gap;
        t.gap[dh - ReachTable::kLow] = widest;
        if (widest >= 0 && dh > t.rise) t.rise = dh;
    }
    for (int dh = 0; dh <= ReachTable::kHigh && swimsOut(probe, highJump, dh); ++dh) t.swimRise = dh;
    return t;
}

}  // namespace

void drawPitWorld(LevelData& w, int dh, int gap) {
    w.clear(0);
    for (int x = 0; x <= kPitEdge; ++x)
        for (int y = kPitFloorY; y <= kPitFloorY + 2; ++y) w.set(x, y, TILE_STONE);
    for (int x = kPitEdge + 1 + gap; x <= kPitEdge + 40; ++x)
        for (int y = kPitFloorY - dh; y <= kPitFloorY + 10; ++y) w.set(x, y, TILE_STONE);
    for (int y = 0; y < 60; ++y) w.set(0, y, TILE_STONE);  // a wall behind the start
}

const ReachTable& reachTable(bool highJump, bool running) {
    static std::unique_ptr<ReachTable> tables[4];
    std::unique_ptr<ReachTable>& t = tables[(highJump ? 1 : 0) + (running ? 2 : 0)];
    if (!t) t = std::make_unique<ReachTable>(measure(highJump, running));
    return *t;
}

std::vector<unsigned> pitCrossing(bool highJump, bool running, int dh, int gap) {
    Game game(&eng);
    PlayerProbe probe(&game);
    int press = firstCrossingPress(probe, highJump, running, dh, gap);
    std::vector<unsigned> out;
    if (press < 0) return out;
    for (int f = 0; f < kFrames; ++f) out.push_back(controlAt(f, press, running));
    return out;
}
