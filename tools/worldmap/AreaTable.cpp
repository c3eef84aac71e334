/*
 * Turns a world's area summaries into a Markdown table and counts the frames of a replay by
 * stepping a reader through to its end. The table is built in one pass: each summary becomes a row
 * and is added to a running total, which then supplies the last row. The two public functions
 * share no state, and neither writes any output itself.
 */
#include "AreaTable.h"

#include "app/Replay.h"
#include "world/WorldAreas.h"

namespace {

// An empty list gives "-", so a table cell is never blank; two parts "A" and "B" give "A, B".
std::string joined(const std::vector<std::string>& parts) {
    std::string s;
    for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
    return s.empty() ? "-" : s;
}

}  // namespace

std::string areaTable(const LevelData& level) {
    std::string t = "| Area | Rooms | Rooms of 2+ chunks | Chunks | Green | Red | Orbs | Enemies | Bosses | Powerups | Track |\n"
                    "|---|---|---|---|---|---|---|---|---|---|---|\n";
    AreaSummary total;
    for (const AreaSummary& a : summarizeAreas(level)) {
        // Copied out of the const summary so that each name can be wrapped in backquotes.
        std::vector<std::string> tracks(a.tracks.begin(), a.tracks.end());
        for (std::string& s : tracks) s = "`" + s + "`";
        t += "| " + std::string(a.area->name) + " (" +
             (a.area->firstView < 0 ? std::string("other ids")
                                    : std::to_string(a.area->firstView) + "-" + std::to_string(a.area->lastView)) +
             ") | " + std::to_string(a.rooms) + " | " + std::to_string(a.bigRooms) + " | " + std::to_string(a.chunks) +
             " | " + std::to_string(a.green) + " | " + std::to_string(a.red) + " | " + std::to_string(a.orbs) + " | " +
             std::to_string(a.enemies) + " | " + joined(a.bosses) + " | " +
             joined(a.powerups) + " | " + joined(tracks) + " |\n";
        total.rooms += a.rooms, total.chunks += a.chunks, total.bigRooms += a.bigRooms;
        total.green += a.green, total.red += a.red, total.orbs += a.orbs, total.enemies += a.enemies;
        total.bosses.insert(total.bosses.end(), a.bosses.begin(), a.bosses.end());
        total.powerups.insert(total.powerups.end(), a.powerups.begin(), a.powerups.end());
    }
    // Bosses and powerups are totalled as counts, repeats included, where the area rows list
    // names. The blank last cell keeps the row at eleven columns.
    t += "| All | " + std::to_string(total.rooms) + " | " + std::to_string(total.bigRooms) + " | " +
         std::to_string(total.chunks) + " | " + std::to_string(total.green) + " | " + std::to_string(total.red) + " | " +
         std::to_string(total.orbs) + " | " + std::to_string(total.enemies) + " | " +
         std::to_string(total.bosses.size()) + " | " + std::to_string(total.powerups.size()) + " | |\n";
    return t;
}

long long replayFrames(const std::string& path, std::string& error) {
    ReplayReader reader;
    if (!reader.load(path, error)) return -1;
    long long frames = 0;
    // Testing before stepping makes a replay with no frames count as 0, distinct from the -1 of a
    // failed load.
    while (!reader.finished()) {
        reader.next();
        ++frames;
    }
    return frames;
}
