// The route bot's waypoint files: every step reads, and each kind of bad line is refused with
// its line number.
#include "bot/RouteBot.h"

#include <gtest/gtest.h>

namespace {

TEST(RouteBotFile, ReadsEveryStep) {
    RouteBot bot;
    std::string error;
    ASSERT_TRUE(bot.parse("# a route\nseed 7\nplay ../w.dat\nmenu\ngo 3 4  # a comment\ntake 5 6\nclear\n"
                          "action\nsave\nshoot 2\nface left\nrun on\nsight off\nwait 10\nscreen end\n",
                          error))
        << error;
    EXPECT_EQ(bot.seed(), 7u);
    EXPECT_EQ(bot.playFile(), "../w.dat");
}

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
    };
    for (const auto& c : cases) {
        RouteBot bot;
        std::string error;
        EXPECT_FALSE(bot.parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

}  // namespace
