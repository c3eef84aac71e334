// The game object: screen switching, input tests, sound switches, mouse tests, save paths.
#include <functional>
#include <memory>
#include <vector>

#include "ShellTestSupport.h"
#include "app/Engine.h"
#include "app/Game.h"
#include "app/cScreen.h"

namespace {
// A screen that writes every call it receives into a shared log.
class LoggingScreen : public cScreen {
public:
    LoggingScreen(Game* g, std::string n, std::vector<std::string>* l) : cScreen(g), name(std::move(n)), log(l) {}
    ~LoggingScreen() override { log->push_back(name + ".delete"); }
    void start() override {
        log->push_back(name + ".start");
        if (onStart) onStart();
    }
    void run() override {
        log->push_back(name + ".run");
        if (onRun) onRun();
    }
    void end() override { log->push_back(name + ".end"); }
    std::string getName() override { return name; }

    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onStart, onRun;
};

// A game whose first screen is the screen given, already started and running.
struct RunningGame {
    std::vector<std::string> log;  // outlives the game, whose screens write into it as they go
    Engine engine;
    Game game{&engine};

    LoggingScreen* first(const std::string& name) {
        auto* screen = new LoggingScreen(&game, name, &log);
        game.setCurrentScreen(screen);
        game.update();
        log.clear();
        return screen;
    }
    LoggingScreen* make(const std::string& name) { return new LoggingScreen(&game, name, &log); }
};
}  // namespace

using ScreenSwitching = ShellTest;

TEST_F(ScreenSwitching, OldScreenEndsAndIsDeletedBeforeTheNewOneStartsAndRuns) {
    RunningGame g;
    LoggingScreen* a = g.first("A");
    LoggingScreen* b = g.make("B");
    a->onRun = [&] { g.game.setCurrentScreen(b); };
    g.game.update();  // A finishes the frame in which it asked for B
    EXPECT_EQ(g.log, (std::vector<std::string>{"A.run"}));
    g.log.clear();
    g.game.update();
    EXPECT_EQ(g.log, (std::vector<std::string>{"A.end", "A.delete", "B.start", "B.run"}));
    EXPECT_EQ(g.game.getRunningScreen(), b);
    b->onRun = nullptr;
    g.game.end();
}

TEST_F(ScreenSwitching, OnlyTheLastScreenNamedBeforeAnUpdateStarts) {
    RunningGame g;
    g.first("A");
    g.game.setCurrentScreen(g.make("B"));
    g.game.setCurrentScreen(g.make("C"));
    g.game.update();
    EXPECT_EQ(g.log, (std::vector<std::string>{"B.delete", "A.end", "A.delete", "C.start", "C.run"}));
    g.game.end();
}

TEST_F(ScreenSwitching, SwitchAskedForInStartWaitsForTheNextFrame) {
    RunningGame g;
    g.first("A");
    LoggingScreen* b = g.make("B");
    LoggingScreen* c = g.make("C");
    b->onStart = [&] { g.game.setCurrentScreen(c); };
    g.game.setCurrentScreen(b);
    g.game.update();
    EXPECT_EQ(g.log, (std::vector<std::string>{"A.end", "A.delete", "B.start", "B.run"}));
    g.log.clear();
    g.game.update();
    EXPECT_EQ(g.log, (std::vector<std::string>{"B.end", "B.delete", "C.start", "C.run"}));
    g.game.end();
}

TEST_F(ScreenSwitching, EndingTheGameEndsTheScreenThatRanNotAnUnstartedReplacement) {
    RunningGame g;
    g.first("A");
    LoggingScreen* b = g.make("B");
    g.game.setCurrentScreen(b);
    g.game.end();
    EXPECT_EQ(g.log, (std::vector<std::string>{"A.end", "A.delete", "B.delete"}));
    EXPECT_EQ(g.game.getCurrentScreen(), nullptr);
}

using GameInput = ShellTest;

TEST_F(GameInput, ControlsCountOnlyWhileTheWindowHasFocus) {
    Engine engine;
    Game game(&engine);
    InputSnapshot in;
    in.left = in.right = in.jump = in.action = in.pause = true;
    for (bool focus : {true, false}) {
        in.focus = focus;
        setCurrentInput(in);
        EXPECT_EQ(game.detectInputLeft(), focus);
        EXPECT_EQ(game.detectInputRight(), focus);
        EXPECT_EQ(game.detectInputJump(), focus);
        EXPECT_EQ(game.detectInputAction(), focus);
        EXPECT_EQ(game.detectInputPause(), focus);
        EXPECT_EQ(game.detectInputMenuButton(), focus);
        EXPECT_EQ(game.getFocus(), focus);
    }
}

TEST_F(GameInput, ConfiguredKeyCodesDecideTheControls) {
    GAMEOPTIONSSTRUCT::keyJump = 57;  // Space
    InputSnapshot in;
    in.keys[73] = true;  // Up arrow, the default jump key
    mapControlsFromKeys(in);
    EXPECT_FALSE(in.jump);
    in.keys[57] = true;
    mapControlsFromKeys(in);
    EXPECT_TRUE(in.jump);
    EXPECT_FALSE(in.left);
    // Codes outside the keyboard's range are never held.
    GAMEOPTIONSSTRUCT::keyLeft = 5000;
    mapControlsFromKeys(in);
    EXPECT_FALSE(in.left);

    // A tap shorter than a frame still counts in its frame, but never against a replay.
    InputSnapshot tapped;
    markKeyPressed(tapped, 57, true);
    EXPECT_TRUE(tapped.jump);
    InputSnapshot replayed;
    markKeyPressed(replayed, 57, false);
    EXPECT_FALSE(replayed.jump);
    EXPECT_TRUE(replayed.keyHeld(57));
    markKeyPressed(replayed, -1, true);  // unknown keys are ignored
    markKeyPressed(replayed, 101, true);
}

TEST_F(GameInput, MouseConversionFollowsTheWindowSize) {
    struct Case {
        int px, py;
        float windowW, windowH;
        int x, y;
    } cases[] = {
        {719, 431, 720, 432, 359, 215},
        {1, 1, 720, 432, 0, 0},
        // 1440 x 900: scaled by 4 to 1440 x 864, 18 pixels of border above and below.
        {720, 450, 1440, 900, 180, 108},
        {1439, 881, 1440, 900, 359, 215},
        {0, 17, 1440, 900, 0, -1},
        // --window-scale 3, and a full-screen 1280 x 800 desktop (scaled by 3, centred).
        {1079, 647, 1080, 648, 359, 215},
        {100, 76, 1280, 800, 0, 0},
        {99, 75, 1280, 800, -1, -1},
        // Smaller than the picture: shrunk to fit, keeping its shape.
        {179, 107, 180, 108, 358, 214},
    };
    for (const Case& c : cases) {
        sf::Vector2i p = pixelsToLogical({c.px, c.py}, 360, 216, c.windowW, c.windowH);
        EXPECT_EQ(p, sf::Vector2i(c.x, c.y)) << c.px << "," << c.py;
    }
}

TEST_F(GameInput, MouseCheckSquareCoversExactlyTheCellBlock) {
    Engine engine;
    engine.forceSetOrientation(3);
    Game game(&engine);
    struct Case {
        int px, py;  // window pixels, two per logical unit
        bool inside;
    } cases[] = {{672, 0, true}, {719, 47, true}, {670, 10, false}, {700, 48, false}, {-1, 10, false}};
    for (const Case& c : cases) {
        InputSnapshot in;
        in.mouseX = c.px;
        in.mouseY = c.py;
        setCurrentInput(in);
        EXPECT_EQ(game.mouseCheckSquare(14, 0, 24, 1, 1), c.inside) << c.px << "," << c.py;
    }
}

TEST_F(GameInput, SaveFilePathLiesInTheSavesFolder) {
    Engine engine;
    Game game(&engine);
    EXPECT_EQ(game.getSaveFilePathFromID("quorvant", 1), dataDir + "/Quorvant Data/saves/quorvant_slot1.sav");
}

using GameSound = ShellTest;

TEST_F(GameSound, SwitchesDecideWhetherAnythingStarts) {
    Engine engine;
    Game game(&engine);
    std::string path = writeBeep(dataDir);
    // Registered objects: the fixture's clearing of the registries deletes them.
    BufferedSound& effect = *new BufferedSound();
    ASSERT_TRUE(effect.load(path, 1));
    BGM& music = *new BGM();
    ASSERT_TRUE(music.load(path));

    GAMEOPTIONSSTRUCT::soundEnabled = 0;
    GAMEOPTIONSSTRUCT::musicEnabled = 0;
    game.playSound(&effect);
    game.playMusic(&music);
    game.loopMusic(&music);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_EQ(effect.playingVoices(), 0);
    GAMEOPTIONSSTRUCT::soundEnabled = 1;
    game.playSound(&effect);
    EXPECT_EQ(effect.playingVoices(), 1);

    GAMEOPTIONSSTRUCT::musicEnabled = 1;
    game.loopMusic(&music);
    EXPECT_TRUE(music.isPlaying());
    GAMEOPTIONSSTRUCT::musicEnabled = 0;
    game.playMusic(&music);  // leaves playing music alone
    EXPECT_TRUE(music.isPlaying());
}
