// The world checker on small worlds made to show one fault each, on a clean world and on the
// built story world.
#include "world/LevelData.h"
#include "world/WorldCheck.h"
#include "world/WorldSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

namespace {

// A two-chunk room (30 x 8 tiles, view 1) with a stone floor on row 7 and the start at (2, 6).
// `rows` replace the map rows from the top (row 7 stays the floor unless given); `legend` comes
// before the room, `marks` inside it and `links` after it.
std::string fixture(std::vector<std::string> rows, const std::string& legend = "",
                    const std::string& marks = "", const std::string& links = "") {
    // Missing rows become empty and rows past the eighth are cut off, so a case lists only the
    // rows down to the last one it needs.
    rows.resize(8, "");
    if (rows[7].empty()) rows[7] = std::string(30, '#');
    // The default start is used only for an empty row 6. A case that fills this row must put the S
    // in itself, or the world has no start mark on its map.
    if (rows[6].empty()) rows[6] = "..S";
    // The room's name is part of the fixture's contract: the links passed in refer to its marks as
    // home.1, home.2 and home.S.
    std::string text = "tile # 2 11\n" + legend + "room home 0 0 2 1 1\nmark S 0 0 start\n" + marks + "map\n";
    for (const std::string& r : rows) text += r + "\n";
    return text + "end\n" + links;
}

std::unique_ptr<LevelData> build(const std::string& text) {
    auto level = std::make_unique<LevelData>();
    std::string error;
    // An EXPECT, because an ASSERT cannot return from a function that gives back a value. After a
    // failed build the caller still gets a level, never null.
    EXPECT_TRUE(buildWorldFromSource(text, *level, nullptr, error)) << error << "\n" << text;
    return level;
}

std::vector<WorldIssue> faultsOf(const LevelData& level) {
    std::vector<WorldIssue> out;
    for (const WorldIssue& i : checkWorld(level))
        if (i.severity == WorldIssue::Fault) out.push_back(i);
    return out;
}

std::string describe(const std::vector<WorldIssue>& issues) {
    std::string s;
    for (const WorldIssue& i : issues) s += formatWorldIssue(i) + "\n";
    return s;
}

TEST(WorldCheck, ACleanWorldHasNoFaultAndCountsWhatItHolds) {
    // A character's index in its row is its column: g, r, o and P stand at columns 2, 6, 10 and 13
    // of row 5, the slime at 7 and the save point at 14 of row 6. One of each makes every item
    // count below 1.
    auto level = build(fixture({"", "", "", "", "", "  g   r   o  P", "..S    c      s"},
                               "tile g 102 6\ntile r 110 2\ntile o 30 14\ntile P 15 2\ntile c 13 5\n",
                               "mark s 41 14 save CAMP\n"));
    EXPECT_EQ(faultsOf(*level).size(), 0u) << describe(checkWorld(*level));
    WorldCounts n = countWorld(*level);
    EXPECT_EQ(n.rooms, 1);
    EXPECT_EQ(n.chunks, 2);
    EXPECT_EQ(n.extentW, 30);
    EXPECT_EQ(n.extentH, 8);
    EXPECT_EQ(n.green, 1);
    EXPECT_EQ(n.red, 1);
    EXPECT_EQ(n.orbs, 1);
    EXPECT_EQ(n.powerups, 1);
    EXPECT_EQ(n.savePoints, 1);
    EXPECT_EQ(n.musicGroups, 1);
    EXPECT_EQ(n.creatures["cSlime"], 1);
}

// Editing the world never makes two save points of one name, but a level file can hold them:
// this writes the world, renames a save point in the bytes and reads it back.
std::function<void(LevelData&)> renameInFile(const std::string& from, const std::string& to) {
    // The strings are captured by copy because the function runs later, in the test loop, when the
    // arguments given to renameInFile are gone.
    return [from, to](LevelData& level) {
        const std::string path = QV_TEST_TMP "/world-check-rename.dat";
        std::filesystem::create_directories(QV_TEST_TMP);
        // A failed ASSERT leaves only this lambda; the test that called it goes on with the level
        // as it is.
        ASSERT_TRUE(level.saveToFile(path));
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        // Only the first match is replaced, and both names should have the same length (CAMB and
        // CAMA have four letters) so that nothing after them moves. A name that is not in the file
        // makes replace throw, which fails the test.
        bytes.replace(bytes.find(from), from.size(), to);
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before the level is loaded again.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        ASSERT_TRUE(level.loadFromFile(path));
    };
}

// One faulty world and the single fault it must show. An empty edit means that the source text
// alone is enough.
struct FaultCase {
    const char* name;
    std::string text;
    std::function<void(LevelData&)> edit;  // changes the source cannot express
    const char* kind;
    int x, y;  // where the fault is reported
};

std::vector<FaultCase> faultCases() {
    const std::string door = "tile D 3 4\n";
    // The expected place is read off the map: in "..S  www" the first w has index 5 in row 6,
    // hence (5, 6). For a bad link it depends on the trigger: the portal case reports the stone at
    // column 7, the switch case the switch at column 4. The sealed room is reported at its first
    // tile, column 2 * 15 = 30.
    return {
        {"water of colour 0", fixture({"", "", "", "", "", "", "..S  www"}, "tile w 32 0\n"), nullptr,
         "invisible-tile", 5, 6},
        {"yeti spawned into the floor", fixture({"", "", "", "", "", "", "..S     Y"}, "tile Y 46 4\n"), nullptr,
         "creature-in-terrain", 8, 6},
        {"portal linked to a stone", fixture({"", "", "", "", "", "", "..S 1  2"}, "", "mark 1 4 15\nmark 2 2 11\n",
                                             "link home.1 home.2\n"),
         nullptr, "trigger-end", 7, 6},
        {"switch linked to a stone", fixture({"", "", "", "", "", "", "..S 1  2"}, "", "mark 1 8 11\nmark 2 2 11\n",
                                             "link home.1 home.2\n"),
         nullptr, "trigger-end", 4, 6},
        {"portal without a partner", fixture({"", "", "", "", "", "", "..S  p"}, "tile p 4 15\n"), nullptr,
         "portal-alone", 5, 6},
        {"save location without a name", fixture({"", "", "", "", "", "", "..S  s"}, "tile s 41 14\n"), nullptr,
         "save-unnamed", 5, 6},
        {"two save points of one name",
         fixture({"", "", "", "", "", "", "..S  1   2"}, "", "mark 1 41 14 save CAMA\nmark 2 41 14 save CAMB\n"),
         renameInFile("CAMB", "CAMA"), "save-duplicate", 9, 6},
        {"save point beside a boss",
         fixture({"", "", "", "B", "", "", "..S      1"}, "tile B 24 5\n", "mark 1 41 14 save CAMP\n"), nullptr,
         "save-in-boss-room", 9, 6},
        {"a door only a death opens, beside a save point",
         fixture({"", "", "", "", "", "", "..S  1     D"}, door, "mark 1 41 14 save CAMP\n"), nullptr,
         "death-door-with-save", 11, 6},
        {"portal exit beside an item",
         fixture({"", "", "", "", "", "", "..S 1    2g"}, "tile g 102 6\n", "mark 1 4 15\nmark 2 4 15\n",
                 "link home.1 home.2\n"),
         nullptr, "portal-exit-pickup", 9, 6},
        {"touch and die under water",
         fixture({"", "", "", "", "", "      www", "..S   www", "######xxx######"}, "tile w 32 8\ntile x 31 0\n"), nullptr,
         "death-under-liquid", 6, 7},
        {"slime outside every room", fixture({}),
         [](LevelData& l) {
             // Column 40 lies in chunk 40 / 15 = 2, while the room covers chunks 0 and 1, columns
             // 0 to 29.
             l.set(40, 3, 13);
             // Colour 0 is what the first case reports as invisible; another colour keeps this
             // world to its one kind of fault.
             l.setColor(40, 3, 5);
         },
         "spawn-outside-rooms", 40, 3},
        {"start outside every room", fixture({}), [](LevelData& l) { l.setPlayerStart(40, 3); },
         "start-outside-rooms", 40, 3},
        {"a sealed room",
         fixture({}) + "room vault 2 0 1 1 2\nmap\n###############\n#.............#\n#.............#\n"
                       "#.............#\n#.............#\n#.............#\n#.............#\n###############\nend\n",
         nullptr, "room-no-way-in", 30, 0},
        {"an item walled in",
         fixture({"", "", "", "", "   ###", "   #g#", "..S###"}, "tile g 102 6\n"), nullptr, "unreachable", 4, 5},
    };
}

TEST(WorldCheck, FindsEachFaultWhereItIs) {
    for (const FaultCase& c : faultCases()) {
        SCOPED_TRACE(c.name);
        auto level = build(c.text);
        // Most cases have no edit, and calling an empty std::function would throw.
        if (c.edit) c.edit(*level);
        std::vector<WorldIssue> faults = faultsOf(*level);
        bool found = false;
        for (const WorldIssue& i : faults)
            if (i.kind == c.kind && i.x == c.x && i.y == c.y) found = true;
        EXPECT_TRUE(found) << "expected " << c.kind << " at (" << c.x << ", " << c.y << "), got:\n"
                           << describe(faults);
        // Each fixture shows its one fault and nothing else.
        std::set<std::string> kinds;
        // Kinds are gathered in a set, so one cause may be reported for several tiles, such as the
        // three cells of water, without failing the case.
        for (const WorldIssue& i : faults) kinds.insert(i.kind);
        EXPECT_EQ(kinds, std::set<std::string>{c.kind}) << describe(faults);
    }
}

TEST(WorldCheck, ReportsChunkCoordinatesBesideTheTile) {
    WorldIssue i{WorldIssue::Fault, "x", 31, 17, "m"};
    // A chunk is 15 tiles wide and 8 high, and the division drops the rest: 31 / 15 = 2 and 17 / 8
    // = 2.
    EXPECT_EQ(i.chunkX(), 2);
    EXPECT_EQ(i.chunkY(), 2);
    // The wording matters beyond display: the story world test compares whole lines of this form
    // with the known-faults file, so a change here means rewriting that list.
    EXPECT_EQ(formatWorldIssue(i), "fault x at tile (31, 17) chunk (2, 2): m");
}

TEST(WorldCheck, WarnsOfLegalButLikelyUnwantedThings) {
    // The two links join the same pair of marks, once in each direction, which is what makes the
    // second trigger a duplicate.
    auto level = build(fixture({"", "", "", "", "", "", "..S 1   c"}, "tile c 13 7\n", "mark 1 4 15\n",
                               "link home.1 home.S\nlink home.S home.1\n"));
    std::vector<WorldIssue> all = checkWorld(*level);
    // These findings must stay warnings; as faults they would make the exit status of the checker
    // 1.
    EXPECT_TRUE(faultsOf(*level).empty()) << describe(all);
    std::set<std::string> warnings;
    for (const WorldIssue& i : all) warnings.insert(i.kind);
    // Only the presence of the two kinds is checked, so a further warning on this world does not
    // break the test.
    EXPECT_TRUE(warnings.count("hero-colour")) << describe(all);
    EXPECT_TRUE(warnings.count("duplicate-trigger")) << describe(all);
}

TEST(WorldCheck, ExitStatusSaysWhetherTheFileHasAFault) {
    const std::string dir = QV_TEST_TMP "/world-check";
    std::filesystem::create_directories(dir);
    auto clean = build(fixture({}));
    ASSERT_TRUE(clean->saveToFile(dir + "/clean.dat"));
    // A lone portal, the same world as in the fault table, serves as the faulty file.
    auto broken = build(fixture({"", "", "", "", "", "", "..S  p"}, "tile p 4 15\n"));
    ASSERT_TRUE(broken->saveToFile(dir + "/broken.dat"));
    EXPECT_EQ(runWorldCheck(dir + "/clean.dat"), 0);
    EXPECT_EQ(runWorldCheck(dir + "/broken.dat"), 1);
    // A file that cannot be read gives 1 as well, so the status alone does not tell a missing file
    // from a faulty one.
    EXPECT_EQ(runWorldCheck(dir + "/missing.dat"), 1);
}

// The built story world holds no fault beyond those listed in the known-faults file, which the
// world's authors shorten as they mend them; a new fault fails here.
TEST(WorldCheck, StoryWorldHasNoNewFault) {
    auto level = std::make_unique<LevelData>();
    ASSERT_TRUE(level->loadFromFile(QV_RESOURCE_DIR "/quorvant.dat"));
    std::set<std::string> known;
    // If the list cannot be opened, the loop reads nothing and every fault of the world counts as
    // new, so a wrong path shows up as a failure unless the world has no fault.
    std::ifstream in(QV_SOURCE_DIR "/assets/world/known-faults.txt");
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') known.insert(line);
    std::string fresh;
    std::set<std::string> seen;
    for (const WorldIssue& i : faultsOf(*level)) {
        std::string line = formatWorldIssue(i);
        seen.insert(line);
        // The whole line is compared, position included. A known fault that moves by one tile
        // therefore shows up twice: as new at its new place and as mended at the old one.
        if (!known.count(line)) fresh += line + "\n";
    }
    EXPECT_EQ(fresh, "") << "new faults in the story world";
    std::string mended;
    // The other direction: a listed fault that the checker no longer finds fails too. Otherwise a
    // stale line would hide the same fault if it came back.
    for (const std::string& k : known)
        if (!seen.count(k)) mended += k + "\n";
    EXPECT_EQ(mended, "") << "faults mended: take them out of assets/world/known-faults.txt";
}

}  // namespace
