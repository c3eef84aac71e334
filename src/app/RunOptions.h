#pragma once
// The parsed command line. Filled once in main before anything else runs; read everywhere.
#include <iosfwd>
#include <string>

struct RunOptions {
    bool headless = false;      // no window: frames run back to back, drawing does nothing
    long frames = -1;           // stop after this many frames; -1 runs until the window closes
    bool seedGiven = false;     // --seed was given (headless runs default to seed 0)
    unsigned int seed = 0;
    std::string recordFile;     // write the controls of every frame here
    std::string replayFile;     // take the controls of every frame from here
    std::string traceFile;      // one JSON line per frame
    std::string frameTimesFile; // one line per frame: where the frame's time went
    std::string playFile;       // start straight in a level screen on this world file
    bool editor = false;        // start in the world editor instead of the startup screen
    std::string dataDir;        // replaces the per-user data folder
    std::string resourceDir;    // replaces the resource folder
    std::string checkWorldFile; // check this world file, print what was found and exit
    bool quiet = false;         // no diagnostic lines on standard output
    // The window mode to start in: the remembered one unless --fullscreen or --windowed says.
    enum class Screen { Remembered, Fullscreen, Windowed } screen = Screen::Remembered;
    int windowScale = 0;        // window size in multiples of 360 x 216; 0 keeps the usual 2
};

extern RunOptions runOptions;

enum class ParseResult { Run, ExitOk, ExitUsage };

// Parses argv into `out`. --help and --version print to `info` and return ExitOk; an unknown
// option or a bad value prints the reason and the usage to `errors` and returns ExitUsage.
ParseResult parseCommandLine(int argc, const char* const* argv, RunOptions& out,
                             std::ostream& info, std::ostream& errors);
// The usage text printed by --help.
std::string usageText();
