// The entry point behind main(): command line, start-up, the loop and a clean exit.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <fcntl.h>
#include <unistd.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include "app/Engine.h"
#include "app/FrameTimes.h"
#include "app/Game.h"
#include "app/Gamepad.h"
#include "app/GameOptions.h"
#include "app/InputSnapshot.h"
#include "app/MainLoop.h"
#include "app/PCmain.h"
#include "app/Replay.h"
#include "app/RunOptions.h"
#include "app/SuddenStop.h"
#include "app/Trace.h"
#include "app/cScreen.h"
#include "editor/Editor.h"
#include "media/BGM.h"
#include "media/BufferedSound.h"
#include "media/GLtexture.h"
#include "platform/Directories.h"
#include "platform/Display.h"
#include "platform/MenuController.h"
#include "platform/OSX.h"
#include "platform/SoundDevice.h"
#include "screens/scMenu.h"
#include "screens/scTitle.h"
#include "world/WFile.h"
#include "world/WorldCheck.h"

void handleLeaveRequest(Game* game) {
    if (obtainLevelFromData) {
        PROGRAM_STATE = STATE_EDITOR;
        return;
    }
    cScreen* screen = game ? game->getCurrentScreen() : nullptr;
    std::string name = screen ? screen->getName() : "";
    if (name == "title" || name == "startup" || name == "story") {
        closeApp();
    } else if (name == "menu") {
        game->setCurrentScreen(new scTitle(game));
    } else if (game) {
        game->setCurrentScreen(new scMenu(game));
    }
}

void handleKeyPress(Game* game, int code) {
    lastKeyPressed = code;
    if (code != sf::Keyboard::Escape) return;
    cScreen* screen = game ? game->getCurrentScreen() : nullptr;
    if (screen && screen->getName() == "level") return;  // the level screen pauses itself
    handleLeaveRequest(game);
}

namespace {
FrameController frameController;
}  // namespace

void setFrameController(FrameController controller) { frameController = std::move(controller); }

namespace {
// Input of this frame from the keyboard and mouse (or nothing, headless), then the replay.
InputSnapshot readInput(ReplayReader* replay) {
    InputSnapshot in;
    if (hasWindow() && App.isOpen()) {
        in.focus = App.hasFocus();
        const int watched[] = {GAMEOPTIONSSTRUCT::keyLeft,  GAMEOPTIONSSTRUCT::keyRight,
                               GAMEOPTIONSSTRUCT::keyJump,  GAMEOPTIONSSTRUCT::keyAction,
                               GAMEOPTIONSSTRUCT::keyPause, sf::Keyboard::Return,
                               sf::Keyboard::LAlt,          sf::Keyboard::RAlt,
                               sf::Keyboard::LControl,      sf::Keyboard::RControl,
                               sf::Keyboard::Up,            sf::Keyboard::Down};
        for (int code : watched) {
            if (code < 0 || code >= sf::Keyboard::KeyCount) continue;
            in.keys[code] = sf::Keyboard::isKeyPressed(static_cast<sf::Keyboard::Key>(code));
        }
        mapControlsFromKeys(in);
        sf::Vector2i mouse = sf::Mouse::getPosition(App);
        sf::Vector2u size = App.getSize();
        if (mouse.x >= 0 && mouse.y >= 0 && mouse.x < static_cast<int>(size.x) &&
            mouse.y < static_cast<int>(size.y)) {
            in.mouseX = mouse.x;
            in.mouseY = mouse.y;
        }
        in.mouseLeft = sf::Mouse::isButtonPressed(sf::Mouse::Left);
    }
    addAllPadControls(in, hasWindow() && App.isOpen());
    if (replay) {
        // A replay decides the controls alone, whatever the window's focus.
        applyControls(replay->next(), in);
        in.focus = true;
    }
    return in;
}

void pollGameEvents(Game* game, MenuController& menu, bool replaying) {
    if (!hasWindow()) return;
    sf::Event event;
    while (App.pollEvent(event)) {
        // Input meant for another window is dropped unread (a replay does not change that).
        if (!App.hasFocus()) continue;
        if (event.type == sf::Event::Closed) {
            handleLeaveRequest(game);
        } else if (event.type == sf::Event::KeyPressed) {
            if (menu.handleKeyPress(event.key)) continue;
            InputSnapshot in = currentInput();
            markKeyPressed(in, event.key.code, !replaying);
            if (event.key.alt) markKeyPressed(in, sf::Keyboard::LAlt, !replaying);
            setCurrentInput(in);
            handleKeyPress(game, event.key.code);
        } else if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button == sf::Mouse::Left) {
            // A click released again before the button was read counts in this frame, where
            // it went down (as a short key tap does).
            InputSnapshot in = currentInput();
            in.mouseLeft = true;
            in.mouseX = event.mouseButton.x;
            in.mouseY = event.mouseButton.y;
            setCurrentInput(in);
        }
    }
}

// The trace line of the frame that just ran in the state `ran`.
std::string frameTraceLine(long frame, int32_t ran) {
    if (ran != STATE_ENGINE) return traceLine(frame, "editor", nullptr);
    Game* game = eng.getGame();
    cScreen* screen = game ? game->getRunningScreen() : nullptr;
    return traceLine(frame, screen ? screen->getName() : "", screen);
}

// What the program needs before it can run, checked before anything is built: the resources,
// a display (unless headless) and the sound output. Prints why on standard error when not met.
bool startupChecksPass() {
    if (!resourcesPresent(resourceFolder())) {
        std::cerr << "quorvant: the game's resources (8bitquor.png, quorvant.dat) were not found in:\n";
        for (const std::string& dir : resourceFolderCandidates()) std::cerr << "  " << dir << "\n";
        std::cerr << "Name the folder with --resources DIR or $QUORVANT_RESOURCES.\n";
        return false;
    }
    std::string why;
    if (!runOptions.headless && !displayReachable(why)) {
        std::cerr << "quorvant: cannot open the game window: " << why << "\n";
        return false;
    }
    prepareSoundOutput();
    return true;
}

// --quiet: the diagnostic lines go nowhere (the trace, the record and errors are unaffected).
void silenceStandardOutput() {
    std::fflush(stdout);
    int devnull = open("/dev/null", O_WRONLY);
    if (devnull < 0) return;
    dup2(devnull, STDOUT_FILENO);
    close(devnull);
}

// Makes the emergency save of a running level and marks the run as stopped abnormally.
void suddenStop() {
    if (Engine::ohCrapSuddenStop()) {
        std::printf("Emergency save written; the next start resumes it.\n");
    }
}
}  // namespace

int runProgram(int argc, char** argv) {
    // Diagnostic lines reach a log file as they are written, not when the program ends.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    ParseResult parsed = parseCommandLine(argc, argv, runOptions, std::cout, std::cerr);
    if (parsed == ParseResult::ExitOk) return 0;
    if (parsed == ParseResult::ExitUsage) return 2;
    if (!runOptions.dataDir.empty()) setDocumentFolderOverride(runOptions.dataDir);
    if (!runOptions.resourceDir.empty()) setResourceFolderOverride(runOptions.resourceDir);
    if (!runOptions.checkWorldFile.empty()) return runWorldCheck(runOptions.checkWorldFile);
    if (runOptions.quiet) silenceStandardOutput();

    ReplayReader replay;
    ReplayRecorder recorder;
    TraceWriter trace;
    FrameTimes frameTimes;
    LoopPacer pacer;
    std::string error;
    if (!runOptions.replayFile.empty() && !replay.load(runOptions.replayFile, error)) {
        std::cerr << "quorvant: " << error << "\n" << usageText();
        return 2;
    }
    if (!runOptions.playFile.empty()) {
        // The level file is read later, when the level starts; a file that cannot be read at
        // all (missing, a folder, a pipe) is reported now rather than played as an empty world.
        WFile level;
        level.open(runOptions.playFile, FILEIO_READ);
        if (!level.opened()) {
            std::cerr << "quorvant: cannot read level file " << runOptions.playFile << ": "
                      << std::strerror(level.error()) << "\n";
            return 2;
        }
    }
    if (!runOptions.recordFile.empty() && !recorder.open(runOptions.recordFile)) {
        std::cerr << "quorvant: cannot write " << runOptions.recordFile << "\n";
        return 2;
    }
    if (!runOptions.traceFile.empty() && !trace.open(runOptions.traceFile)) {
        std::cerr << "quorvant: cannot write " << runOptions.traceFile << "\n";
        return 2;
    }
    if (!runOptions.frameTimesFile.empty()) {
        if (!frameTimes.open(runOptions.frameTimesFile)) {
            std::cerr << "quorvant: cannot write " << runOptions.frameTimesFile << "\n";
            return 2;
        }
        setLoopPacesFrames(true);
    }
    if (!startupChecksPass()) return 1;
    installSuddenStopHandlers();
    // A save killed between writing its temporary file and the rename leaves that file behind.
    for (const char* folder : {"Quorvant Data", "Quorvant Data/saves", "Quorvant Data/levels"})
        RemoveStaleTemporaryFiles(DocumentResource(folder));

    MenuController menu;
    unsigned int seed = runOptions.seedGiven ? runOptions.seed
                        : runOptions.headless ? 0u
                                              : static_cast<unsigned int>(std::time(nullptr));
    std::srand(seed);

    if (runOptions.headless) {
        startHeadlessRun();
    } else {
        // A provisional borderless window; the game state re-creates it at its real size.
        buildAppWindow();
        App.create(sf::VideoMode(332, 92, 32), "", sf::Style::None,
                   sf::ContextSettings(0, 0, 0, 1, 0));
        menu.initWithWindow(&App);
        setHasWindow(true);
    }
    editPtr = new Editor();
    eng.setWindowScale(runOptions.windowScale);
    if (runOptions.screen != RunOptions::Screen::Remembered)
        eng.setStartMode(runOptions.screen == RunOptions::Screen::Fullscreen);
    PROGRAM_STATE = runOptions.editor ? STATE_EDITOR : STATE_ENGINE;
    if (hasWindow()) {
        glViewport(0, 0, 720, 432);
        glClearColor(0, 0, 0, 1);
    }
    StartState(PROGRAM_STATE);

    ReplayReader* replaySource = runOptions.replayFile.empty() ? nullptr : &replay;
    long frame = 0;
    while (appIsOpen()) {
        if (suddenStopRequested()) {
            suddenStop();
            break;
        }
        if (runOptions.frames >= 0 && frame >= runOptions.frames) break;

        previousState = PROGRAM_STATE;
        if (frameController) {
            unsigned controls = 0;
            if (!frameController(frame, controls)) break;
            InputSnapshot in;
            applyControls(controls, in);
            in.focus = true;
            setCurrentInput(in);
        } else {
            setCurrentInput(readInput(replaySource));
        }
        frameTimes.beginFrame();
        if (PROGRAM_STATE == STATE_ENGINE) {
            pollGameEvents(eng.getGame(), menu, replaySource != nullptr);
            // A window closed by this frame's events has no drawing context left.
            if (menu.gameRuns() && appIsOpen()) eng.render();
            menu.drawOverFrame();
            frameTimes.endWork();
            if (hasWindow() && App.isOpen()) App.display();
        } else if (PROGRAM_STATE == STATE_EDITOR) {
            editPtr->update();
            frameTimes.endWork();
        }
        frameTimes.endDisplay();
        const InputSnapshot& in = currentInput();
        recorder.add(in.focus ? controlsOf(in) : 0);
        // Building the line formats every entity: only worth it when a trace is written.
        if (trace.isOpen()) trace.write(frameTraceLine(frame, previousState));
        if (frameTimes.isOpen()) {
            Game* game = eng.getGame();
            cScreen* screen = game ? game->getRunningScreen() : nullptr;
            frameTimes.write(frame, previousState != STATE_ENGINE ? "editor" : screen ? screen->getName() : "");
            if (hasWindow()) pacer.pace();
        }
        ++frame;
        if (PROGRAM_STATE != previousState) {
            EndState(static_cast<PROGRAM_STATE_ENUM>(previousState));
            StartState(PROGRAM_STATE);
        }
    }

    Engine::saveSettings();
    recorder.close();
    trace.close();
    frameTimes.close();
    delete editPtr;
    editPtr = nullptr;
    // The screen in play is not ended at exit, but its sounds are let go so that the audio
    // device closes cleanly.
    BGM::staticClearAll();
    BGM::staticWaitForReleasedStreams();
    BufferedSound::staticClearAllSounds();
    if (hasWindow() && App.isOpen()) App.close();
    std::fflush(stdout);
    return 0;
}
