// The route bot's waypoint files: every step reads, and each kind of bad line is refused with
// its line number.
#include "bot/RouteBot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(RouteBotFile, ReadsEveryStep) {
    RouteBot bot;
    std::string error;
    // Comments are accepted on a line of their own and after a step. Only the seed and the play
    // file are read back; for the other steps the test asks just that parsing succeeds.
    ASSERT_TRUE(bot.parse("# a route\nseed 7\nplay ../w.dat\nmenu\ngo 3 4  # a comment\ntake 5 6\nclear\n"
                          "action\nsave\nshoot 2\nface left\nrun on\nsight off\nwait 10\nscreen end\n",
                          error))
        << error;
    EXPECT_EQ(bot.seed(), 7u);
    EXPECT_EQ(bot.playFile(), "../w.dat");
}

// Messages are compared whole, so rewording one in the parser means changing it here. Numbers are
// tried past their limits, such as 0 shots where 1 to 100 is allowed. A route with nothing but
// comments and blank lines gets a message without a line number, as no single line is at fault.
TEST(RouteBotFile, RefusesBadLinesByNumber) {
    const struct { const char* text; const char* error; } cases[] = {
        {"menu\nfly 1 2\n", "line 2: unknown step 'fly'"},
        {"go 3\n", "line 1: 'go X Y' needs a tile inside the world"},
        {"take 3 600\n", "line 1: 'take X Y' needs a tile inside the world"},
        {"go -1 4\n", "line 1: 'go X Y' needs a tile inside the world"},
        {"shoot 0\n", "line 1: 'shoot N' needs 1 to 100"},
        {"face up\n", "line 1: 'face left' or 'face right'"},
        {"run fast\n", "line 1: 'run on' or 'run off'"},
        {"wait 5 6\n", "line 1: unexpected '6'"},
        {"seed x\n", "line 1: 'seed N' expected"},
        {"# nothing\n\n", "the route has no step"},
        {"start 3 4 powers 300\n", "line 1: 'powers N' needs 0 to 255"},
        {"start 3 4 speed 2\n", "line 1: start takes powers, health (1 or more), green and red"},
        {"extra\n", "line 1: 'extra STEP' expected"},
        {"extra fly\n", "line 1: unknown step 'fly'"},
        {"include\n", "line 1: 'include FILE' expected"},
    };
    // A new bot for each case, so nothing parsed earlier can affect the result.
    for (const auto& c : cases) {
        RouteBot bot;
        std::string error;
        EXPECT_FALSE(bot.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

// A route put together from legs: the `extra` steps of a leg count only in a route that says
// `extras`, and a bad line of a leg is reported with the leg's name.
TEST(RouteBotFile, IncludesLegsAndKeepsExtrasOnlyWhenAsked) {
    const std::string dir = ::testing::TempDir() + "route_legs";
    std::filesystem::create_directories(dir + "/legs");
    // The include names b.waypoints without "legs/", so it is looked up from the folder of the leg
    // that names it, not from the folder passed to parse. Each temporary stream closes at the end
    // of its statement, so the files are complete before they are read.
    std::ofstream(dir + "/legs/a.waypoints") << "go 1 1\nextra take 2 2\ninclude b.waypoints\n";
    std::ofstream(dir + "/legs/b.waypoints") << "# the second leg\nextra clear\ngo 3 3\n";
    std::ofstream(dir + "/legs/bad.waypoints") << "go 1 1\ngo 1\n";
    // Worked counts: without `extras`, menu, go 1 1 and go 3 3 make 3 steps. With it, take 2 2 and
    // clear join them for 5; `extras` itself is not counted. In the third case it follows the
    // include and still applies: 4 steps without menu.
    const struct { std::string text; bool ok; size_t steps; const char* error; } cases[] = {
        {"menu\ninclude legs/a.waypoints\n", true, 3, ""},
        {"extras\nmenu\ninclude legs/a.waypoints\n", true, 5, ""},
        {"include legs/a.waypoints\nextras\n", true, 4, ""},
        {"menu\ninclude legs/bad.waypoints\n", false, 0, "legs/bad.waypoints line 2: 'go X Y' needs a tile inside the world"},
        {"menu\ninclude legs/none.waypoints\n", false, 0, "line 2: cannot read "},
        {"menu\ninclude " + dir + "/legs/b.waypoints\n", true, 2, ""},
    };
    for (const auto& c : cases) {
        RouteBot bot;
        std::string error;
        EXPECT_EQ(bot.parse(c.text, error, dir), c.ok) << c.text << error;
        // The step count is checked only after a successful parse.
        if (c.ok) EXPECT_EQ(bot.stepCount(), c.steps) << c.text;
        else EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

}  // namespace
