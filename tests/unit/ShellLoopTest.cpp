// Window-level input of the main loop, the full-screen chord, the command line, replay and trace.
#include <sstream>

#include "ShellTestSupport.h"
#include "app/Engine.h"
#include "app/Game.h"
#include "app/MainLoop.h"
#include "app/PCmain.h"
#include "app/Replay.h"
#include "app/RunOptions.h"
#include "app/Trace.h"
#include "app/cScreen.h"

namespace {
// A screen with a fixed name and a settable trace text, enough for code that decides by screen
// name or prints a trace line.
class NamedScreen : public cScreen {
public:
    NamedScreen(Game* g, std::string n) : cScreen(g), name(std::move(n)) {}
    std::string getName() override { return name; }
    std::string traceExtra() override { return extra; }
    std::string name;
    std::string extra;
};

// What the loop did with a leave request: the program ended, or which screen comes next.
struct LeaveOutcome {
    // Taken from appIsOpen() before the helper itself closes the app.
    bool closed;
    std::string nextScreen;  // empty: unchanged
    PROGRAM_STATE_ENUM state;
};

// Makes a screen of the given name the running one, sends it one leave request and reports the
// effect. The globals it touches are reset before returning, so calls do not influence each other.
LeaveOutcome leaveFrom(const std::string& name, bool testPlay, bool byEscape) {
    Engine engine;
    Game game(&engine);
    NamedScreen* screen = new NamedScreen(&game, name);
    game.setCurrentScreen(screen);
    game.update();
    // The run has to be open before the request, otherwise closed would be true whatever the
    // request did.
    startHeadlessRun();
    obtainLevelFromData = testPlay;
    PROGRAM_STATE = STATE_ENGINE;
    // 36 is SFML's code for Escape; the other branch stands for closing the window.
    if (byEscape) handleKeyPress(&game, 36);
    else handleLeaveRequest(&game);
    // The outcome is copied here because closeApp() and the resets below overwrite what it reads.
    LeaveOutcome out{!appIsOpen(), "", PROGRAM_STATE};
    // A requested screen only replaces the running one at the next update, so the old pointer is
    // still valid to compare with, and the new screen can already be asked for its name.
    if (game.getCurrentScreen() != screen) out.nextScreen = game.getCurrentScreen()->getName();
    closeApp();
    obtainLevelFromData = false;
    PROGRAM_STATE = STATE_ENGINE;
    return out;
}
}  // namespace

using LeaveRequests = ShellTest;

// Escape ends the program from title, startup and story, steps back from the other screens, and
// does nothing at this level for "level". An empty next means that no other screen was requested.
TEST_F(LeaveRequests, EscapeAndCloseActByScreenName) {
    struct Case {
        const char* screen;
        bool byEscape;
        bool closed;
        const char* next;
    } cases[] = {
        {"title", true, true, ""},      {"startup", true, true, ""},  {"story", true, true, ""},
        {"title", false, true, ""},     {"menu", true, false, "title"},
        {"options", true, false, "menu"}, {"saves", true, false, "menu"},
        {"choose", true, false, "menu"}, {"end", true, false, "menu"},
        {"level", true, false, ""},     // the level screen handles Escape itself
        {"level", false, false, "menu"},  // closing the window in a level goes to the menu
    };
    for (const Case& c : cases) {
        LeaveOutcome out = leaveFrom(c.screen, false, c.byEscape);
        EXPECT_EQ(out.closed, c.closed) << c.screen << (c.byEscape ? " Escape" : " close");
        EXPECT_EQ(out.nextScreen, c.next) << c.screen << (c.byEscape ? " Escape" : " close");
        EXPECT_EQ(out.state, STATE_ENGINE);
    }
}

// In test play a leave request changes only the program state: the app stays open and no screen is
// requested, even from the title, which would otherwise end the program.
TEST_F(LeaveRequests, TestPlayReturnsToTheEditor) {
    for (const char* screen : {"title", "menu", "level"}) {
        LeaveOutcome close = leaveFrom(screen, true, false);
        EXPECT_EQ(close.state, STATE_EDITOR) << screen;
        EXPECT_FALSE(close.closed) << screen;
        EXPECT_EQ(close.nextScreen, "") << screen;
    }
    EXPECT_EQ(leaveFrom("menu", true, true).state, STATE_EDITOR);
    // Escape in a level is left to the level screen, so the state does not change here even in
    // test play.
    EXPECT_EQ(leaveFrom("level", true, true).state, STATE_ENGINE);
}

TEST_F(LeaveRequests, EveryKeyPressIsRememberedForTheOptionsScreen) {
    Engine engine;
    Game game(&engine);
    handleKeyPress(&game, 57);
    EXPECT_EQ(lastKeyPressed, 57);
    // The variable is global, so it is set back to 101, which the input tests treat as an unknown
    // key.
    lastKeyPressed = 101;
}

TEST(FullscreenChordTest, TogglesOncePerPressAndOnlyWithFocus) {
    struct Frame {
        // The first three are the input of one step; toggles is the result expected from it.
        bool ret, alt, focus, toggles;
    };
    // The chord fires on the frame where Return and Alt become held together, in either order. A
    // chord that began without focus, or was already held on the first frame, has to be let go
    // before it can fire: in the focus case frame 2 has all three true and still gives false, and
    // frame 4 toggles after the release in frame 3.
    struct Case {
        const char* what;
        std::vector<Frame> frames;
    } cases[] = {
        {"held chord toggles once",
         {{false, false, true, false}, {true, true, true, true}, {true, true, true, false},
          {true, true, true, false}}},
        {"Return again with Alt held",
         {{false, true, true, false}, {true, true, true, true}, {false, true, true, false},
          {true, true, true, true}}},
        {"Alt after Return",
         {{false, false, true, false}, {true, false, true, false}, {true, true, true, true}}},
        {"another window has focus",
         {{false, false, true, false}, {true, true, false, false}, {true, true, true, false},
          {false, false, true, false}, {true, true, true, true}}},
        {"held on the very first frame",
         {{true, true, true, false}, {true, true, true, false}, {false, false, true, false},
          {true, true, true, true}}},
    };
    for (const Case& c : cases) {
        // The chord remembers the previous frame, so every case needs a fresh one.
        FullscreenChord chord;
        for (size_t i = 0; i < c.frames.size(); ++i) {
            const Frame& f = c.frames[i];
            EXPECT_EQ(chord.step(f.ret, f.alt, f.focus), f.toggles) << c.what << ", frame " << i;
        }
    }
}

TEST(CommandLine, OptionsAndTheirValues) {
    const char* argv[] = {"quorvant", "--headless", "--frames", "120", "--seed", "4294967295",
                          "--data-dir", "/tmp/d", "--resources", "/tmp/r", "--record", "a.rec",
                          "--replay", "b.rec", "--trace", "t.jsonl", "--play", "w.dat"};
    RunOptions o;
    std::ostringstream info, errors;
    // 18 counts the program name, eight options with a value and --headless. The seed is the
    // largest 32-bit unsigned number, which a signed parse would not hold.
    ASSERT_EQ(parseCommandLine(18, argv, o, info, errors), ParseResult::Run) << errors.str();
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.resourceDir, "/tmp/r");
    EXPECT_EQ(o.recordFile, "a.rec");
    EXPECT_EQ(o.replayFile, "b.rec");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.playFile, "w.dat");
}

TEST(CommandLine, BadInputPrintsTheUsageAndAsksForStatusTwo) {
    // Covers an unknown option, missing and empty values, text that is not wholly a number,
    // negative numbers, values too large for their type (4294967296 is one past the largest seed)
    // and a bare word without dashes.
    std::vector<std::vector<const char*>> bad = {
        {"--bogus"}, {"--frames"}, {"--frames", "ten"}, {"--frames", "-1"},
        {"--frames", "99999999999"}, {"--seed", "12x"}, {"--seed", "-3"}, {"--seed", "4294967296"},
        {"--trace"}, {"--play", ""}, {"headless"},
    };
    // Taken by value, so the program name can be put in front without changing the table.
    for (auto args : bad) {
        args.insert(args.begin(), "quorvant");
        RunOptions o;
        std::ostringstream info, errors;
        EXPECT_EQ(parseCommandLine(static_cast<int>(args.size()), args.data(), o, info, errors),
                  ParseResult::ExitUsage)
            << args[1];
        EXPECT_NE(errors.str().find("Usage: quorvant"), std::string::npos) << args[1];
    }
    for (const char* ok : {"--help", "--version"}) {
        // --help and --version end the parsing at once: the bad option after them is not reported.
        const char* args[] = {"quorvant", ok, "--bogus"};
        RunOptions o;
        std::ostringstream info, errors;
        EXPECT_EQ(parseCommandLine(3, args, o, info, errors), ParseResult::ExitOk) << ok;
        EXPECT_FALSE(info.str().empty());
    }
}

TEST(ReplayFile, LinesRunsCommentsAndTheEnd) {
    ReplayReader replay;
    std::string error;
    // Comment and blank lines give no frames, letters may come in any order, and spaces or a
    // carriage return around them are ignored. The text gives 2 + 1 + 3 + 1 + 1 = 8 frames, and
    // the two further reads return 0.
    ASSERT_TRUE(replay.parse("# warm-up\n.*2\n\nRL\nJA *3\r\n  PARLJ  \nL*1\n", error)) << error;
    std::vector<unsigned int> expected = {
        0, 0, CONTROL_LEFT | CONTROL_RIGHT,
        CONTROL_JUMP | CONTROL_ACTION, CONTROL_JUMP | CONTROL_ACTION, CONTROL_JUMP | CONTROL_ACTION,
        CONTROL_LEFT | CONTROL_RIGHT | CONTROL_JUMP | CONTROL_ACTION | CONTROL_PAUSE, CONTROL_LEFT,
        0, 0};  // after the end every control is released
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(replay.next(), expected[i]) << i;
    EXPECT_TRUE(replay.finished());
}

TEST(ReplayFile, BadLinesAreRejectedWithTheirNumber) {
    for (const char* text : {"L\nX\n", "L\nl\n", "L\n*3\n", "L\nL*\n", "L\nL*0\n", "L\nL*-2\n",
                             "L\nL*99999999999\n", "L\nL*2*3\n", "L\n.L\n"}) {
        ReplayReader replay;
        std::string error;
        EXPECT_FALSE(replay.parse(text, error)) << text;
        EXPECT_NE(error.find("line 2"), std::string::npos) << text << ": " << error;
    }
}

TEST(ReplayFile, RecordingCompressesRunsAndReadsBackFrameForFrame) {
    std::string path = std::string(QV_TEST_TMP) + "/shell-record.rec";
    std::vector<unsigned int> frames = {0, 0, 0, CONTROL_LEFT, CONTROL_LEFT | CONTROL_JUMP,
                                        CONTROL_LEFT | CONTROL_JUMP, CONTROL_PAUSE, 0};
    {
        // The inner block matters: leaving it destroys the recorder, which completes the file
        // before it is read below.
        ReplayRecorder recorder;
        ASSERT_TRUE(recorder.open(path));
        for (unsigned int f : frames) recorder.add(f);
    }
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    // Equal neighbouring frames become one line with a count, and a single frame has none: three
    // empty frames give .*3, the lone left frame gives L. The leading line break means that some
    // text comes before the first run.
    EXPECT_NE(text.str().find("\n.*3\nL\nLJ*2\nP\n.\n"), std::string::npos) << text.str();
    ReplayReader replay;
    std::string error;
    ASSERT_TRUE(replay.load(path, error)) << error;
    for (unsigned int f : frames) EXPECT_EQ(replay.next(), f);
    EXPECT_TRUE(replay.finished());
}

TEST(TraceFormat, OneObjectWithTheScreensOwnMembers) {
    // No game is needed, since the line is built from the frame number, the name and traceExtra().
    NamedScreen plain(nullptr, "menu");
    EXPECT_EQ(traceLine(0, "menu", &plain), "{\"frame\": 0, \"screen\": \"menu\"}");
    NamedScreen level(nullptr, "level");
    level.extra = "\"hp\": 3, \"player\": null";
    // The extra text is inserted as it stands after a comma; when it is empty, as for the menu
    // above, the comma is left out too.
    EXPECT_EQ(traceLine(41, "level", &level),
              "{\"frame\": 41, \"screen\": \"level\", \"hp\": 3, \"player\": null}");
    EXPECT_EQ(jsonString("a\"b\\c\n"), "\"a\\\"b\\\\c\\u000a\"");
}

using ProgramStates = ShellTest;

// Plays the switch from engine to editor and back by hand. Which screen follows depends on
// previousState and obtainLevelFromData, so both must be set before the engine state starts again.
TEST_F(ProgramStates, LeavingTheEditorLandsOnTheMainMenuAndTestPlayInALevel) {
    startHeadlessRun();
    struct Case {
        bool testPlay;
        const char* screen;
    } cases[] = {{false, "menu"}, {true, "level"}};
    for (const Case& c : cases) {
        previousState = STATE_ENGINE;
        PROGRAM_STATE = STATE_ENGINE;
        StartState(STATE_ENGINE);
        EXPECT_EQ(eng.getGame()->getCurrentScreen()->getName(), "startup");
        // The main menu opens the editor; the editor hands back at once.
        PROGRAM_STATE = STATE_EDITOR;
        EndState(STATE_ENGINE);
        // Ending the engine state drops the game, so a Game pointer taken earlier must not be used
        // after it.
        EXPECT_EQ(eng.getGame(), nullptr);
        StartState(STATE_EDITOR);
        obtainLevelFromData = c.testPlay;
        PROGRAM_STATE = STATE_ENGINE;
        // This marks the return from the editor; with STATE_ENGINE here, as in the first start
        // above, the startup screen would stay.
        previousState = STATE_EDITOR;
        EndState(STATE_EDITOR);
        StartState(STATE_ENGINE);
        Game* game = eng.getGame();
        game->update();  // the startup screen ends without running; the next one starts
        EXPECT_EQ(game->getRunningScreen()->getName(), c.screen) << c.testPlay;
        EndState(STATE_ENGINE);
        obtainLevelFromData = false;
    }
    // Put back for later tests, which share these globals.
    previousState = STATE_ENGINE;
    closeApp();
}
