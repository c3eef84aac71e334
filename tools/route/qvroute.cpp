// qvroute ROUTE OUT [--jitter N] [--resources DIR] [--data-dir DIR] [--trace FILE]: plays the world of a
// waypoint file (the story world through the menus, or the file of its `play` line, a level file
// or a world source) through the real game (headless, the route's seed) with the route bot and writes
// the controls of every frame to OUT, a replay file. Exit status 0 when the route was finished,
// 1 when the bot failed (OUT then holds the run up to the failure), 2 on a bad command line.
// --trace writes the game's trace of the run (also of a test start's, whose replay cannot be
// played back to get one).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MainLoop.h"
#include "app/PCmain.h"
#include "bot/RouteBot.h"
#include "app/Engine.h"
#include "world/LevelData.h"
#include "world/WorldSource.h"

#include <memory>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: qvroute ROUTE OUT [--jitter N] [--resources DIR] [--data-dir DIR] [--trace FILE]\n");
        return 2;
    }
    // The bot plays without sound.
    setenv("ALSOFT_DRIVERS", "null", 0);
    const std::string routePath = argv[1], out = argv[2];
    unsigned jitter = 0;
    std::string resources, dataDir, trace;
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string opt = argv[i];
        if (opt == "--jitter") jitter = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (opt == "--resources") resources = argv[i + 1];
        else if (opt == "--data-dir") dataDir = argv[i + 1];
        else if (opt == "--trace") trace = argv[i + 1];
        else {
            std::fprintf(stderr, "qvroute: unknown option %s\n", opt.c_str());
            return 2;
        }
    }
    std::ifstream in(routePath);
    if (!in) {
        std::fprintf(stderr, "qvroute: cannot read %s\n", routePath.c_str());
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    RouteBot bot;
    std::string error;
    if (!bot.parse(text.str(), error, std::filesystem::path(routePath).parent_path().string())) {
        std::fprintf(stderr, "qvroute: %s: %s\n", routePath.c_str(), error.c_str());
        return 2;
    }
    bot.setJitter(jitter);
    // A new game needs an empty data folder.
    namespace fs = std::filesystem;
    if (dataDir.empty()) {
        char pattern[] = "/tmp/qvroute-XXXXXX";
        if (!mkdtemp(pattern)) return 2;
        dataDir = pattern;
    }
    std::error_code made;
    fs::create_directories(dataDir, made);
    std::vector<std::string> args = {"quorvant", "--headless", "--seed", std::to_string(bot.seed()),
                                     "--record", out, "--data-dir", dataDir};
    if (!resources.empty()) args.insert(args.end(), {"--resources", resources});
    if (!trace.empty()) args.insert(args.end(), {"--trace", trace});
    if (!bot.playFile().empty()) {
        fs::path play = fs::path(routePath).parent_path() / bot.playFile();
        if (play.extension() == ".world") {
            // A world source is compiled first, as qvworld would, into the data folder.
            std::ifstream src(play);
            std::stringstream worldText;
            worldText << src.rdbuf();
            auto level = std::make_unique<LevelData>();
            std::string worldError;
            if (!src || !buildWorldFromSource(worldText.str(), *level, nullptr, worldError)) {
                std::fprintf(stderr, "qvroute: %s: %s\n", play.string().c_str(), worldError.c_str());
                return 2;
            }
            play = fs::path(dataDir) / (play.stem().string() + ".dat");
            if (!level->saveToFile(play.string())) return 2;
        }
        args.insert(args.end(), {"--play", play.string()});
    }
    std::vector<char*> cargs;
    for (std::string& a : args) cargs.push_back(a.data());
    long frames = 0;
    setFrameController([&](long frame, unsigned& controls) {
        frames = frame;
        return bot.next(eng.getGame(), controls);
    });
    // The game's own lines go to standard output; the bot's report goes to standard error.
    int status = runProgram(static_cast<int>(cargs.size()), cargs.data());
    for (const std::string& line : bot.log()) std::fprintf(stderr, "qvroute: %s\n", line.c_str());
    std::fprintf(stderr, "qvroute: %ld frames, %zu steps done%s%s\n", frames, bot.stepsDone(),
                 bot.done() ? ", route finished" : "",
                 bot.testStart() ? " (a test start: the replay does not play back)" : "");
    if (status != 0) return 1;
    return bot.done() ? 0 : 1;
}
