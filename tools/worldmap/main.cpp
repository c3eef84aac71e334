// qvworldmap: pictures and tables of a world for its designers.
//   qvworldmap map WORLD.dat OUT.png [--scale N] [--sheet 8bitquor.png]
//   qvworldmap table WORLD.dat [FILE]       the area table (Markdown) on standard output, or put
//                                           into FILE between its two area-table marker lines
//   qvworldmap routes [--into FILE] REPLAY...
//                                           frames and minutes of each replay (30 frames a second),
//                                           or put into FILE between its route-lengths markers
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AreaTable.h"
#include "WorldMap.h"
#include "world/LevelData.h"

namespace {

// Returns the exit status 2 so that callers can write `return usage()`; failures while working
// give 1 instead.
int usage() {
    std::fprintf(stderr,
                 "usage: qvworldmap map WORLD.dat OUT.png [--scale N] [--sheet PNG]\n"
                 "       qvworldmap table WORLD.dat [FILE]\n"
                 "       qvworldmap routes [--into FILE] REPLAY...\n"
                 "       (--from TEXT names what a table or list put into a file was measured from)\n");
    return 2;
}

// Returns null after reporting the failure itself, so callers only need to exit.
std::unique_ptr<LevelData> loadWorld(const std::string& path) {
    auto level = std::make_unique<LevelData>();
    // The level reader reports its counts on standard output; the table goes there too.
    std::fflush(stdout);
    // A second descriptor holds on to the real output while stdout points at /dev/null. The flush
    // above sends earlier text to the real output before the switch.
    const int kept = dup(STDOUT_FILENO);
    if (std::freopen("/dev/null", "w", stdout)) {}
    const bool loaded = level->loadFromFile(path);
    // Must come before dup2: text still in the buffer would otherwise come out on the restored
    // output, mixed with the table.
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    if (!loaded) {
        std::fprintf(stderr, "qvworldmap: cannot read the level file %s\n", path.c_str());
        return nullptr;
    }
    return level;
}

// Puts `text` between the lines "<!-- NAME -->" and "<!-- /NAME -->" of the file, written
// whole through a temporary file.
int replaceBetweenMarkers(const std::string& path, const std::string& name, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str(), open = "<!-- " + name + " -->\n",
                      close = "<!-- /" + name + " -->";
    // The closing marker is searched for from the opening one onwards, so an earlier stray one is
    // ignored. The opening marker must be followed directly by a line feed, as the file is read in
    // binary. A file that could not be opened is turned away by the check below too.
    const std::size_t a = s.find(open), b = a == std::string::npos ? a : s.find(close, a);
    if (!in || a == std::string::npos || b == std::string::npos) {
        std::fprintf(stderr, "qvworldmap: %s has no %s marker lines\n", path.c_str(), name.c_str());
        return 1;
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        // Both markers are kept, so the command can be run again on the same file. For
        // "area-table" the opening line is 20 characters: found at 100, the first 120 characters
        // stay, then comes the new text, then everything from the closing marker. The text should
        // end in a newline to leave that marker on its own line.
        out << s.substr(0, a + open.size()) << text << s.substr(b);
        // Flushing here brings out a write error, such as a full disk, while the original file is
        // still untouched. The enclosing block then closes the stream before the rename.
        if (!out.flush()) {
            std::fprintf(stderr, "qvworldmap: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    // The temporary file lies beside the target, so the rename stays within one directory and
    // readers see either the old file or the new one.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "qvworldmap: cannot replace %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // "--from TEXT" anywhere names what was measured, on a line before a table or list put into
    // a file.
    std::vector<std::string> args;
    std::string from;
    for (int i = 1; i < argc; ++i) {
        // The option and its value are taken out here, so the commands below can rely on fixed
        // positions in `args`.
        if (std::string(argv[i]) == "--from" && i + 1 < argc) {
            from = argv[++i];
        } else {
            args.push_back(argv[i]);
        }
    }
    // Used only when writing into a file. The blank line after it separates the caption from the
    // Markdown table or list that follows.
    const std::string caption = from.empty() ? "" : "Measured from " + from + ":\n\n";
    // Guarantees args[0] and args[1] for every command below.
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    if (command == "map") {
        if (args.size() < 3) return usage();
        WorldMapOptions options;
        std::string sheetPath = std::string(QV_BUILD_RESOURCES) + "/8bitquor.png";
        // Options start after the command, the world and the output picture. They are all checked
        // before the world is loaded.
        for (std::size_t i = 3; i < args.size(); ++i) {
            if (args[i] == "--scale" && i + 1 < args.size()) {
                char* end = nullptr;
                const long n = std::strtol(args[++i].c_str(), &end, 10);
                // `*end` rejects trailing characters, as in "4x"; an empty value parses as 0 and
                // fails the range check.
                if (*end || n < 1 || n > 8) return usage();
                options.pixelsPerTile = static_cast<int>(n);
            } else if (args[i] == "--sheet" && i + 1 < args.size()) {
                sheetPath = args[++i];
            } else {
                return usage();
            }
        }
        auto level = loadWorld(args[1]);
        if (!level) return 1;
        sf::Image sheet, map;
        if (!sheet.loadFromFile(sheetPath)) {
            std::fprintf(stderr, "qvworldmap: cannot read the picture sheet %s\n", sheetPath.c_str());
            return 1;
        }
        std::string error;
        if (!drawWorldMap(*level, sheet, options, map, error)) {
            std::fprintf(stderr, "qvworldmap: %s\n", error.c_str());
            return 1;
        }
        if (!map.saveToFile(args[2])) {
            std::fprintf(stderr, "qvworldmap: cannot write %s\n", args[2].c_str());
            return 1;
        }
        std::printf("qvworldmap: %s, %u x %u pixels\n", args[2].c_str(), map.getSize().x, map.getSize().y);
        return 0;
    }
    if (command == "table") {
        auto level = loadWorld(args[1]);
        if (!level) return 1;
        if (args.size() < 3) {
            std::fputs(areaTable(*level).c_str(), stdout);
            return 0;
        }
        return replaceBetweenMarkers(args[2], "area-table", caption + areaTable(*level));
    }
    if (command == "routes") {
        std::size_t first = 1;
        std::string into;
        if (args[1] == "--into") {
            // The least that works is "routes", "--into", the file and one replay.
            if (args.size() < 4) return usage();
            into = args[2];
            first = 3;
        }
        // Lines are gathered before anything is written, so one unreadable replay leaves the
        // target file unchanged and prints no partial list.
        std::string lines;
        for (std::size_t i = first; i < args.size(); ++i) {
            std::string error;
            const long long frames = replayFrames(args[i], error);
            if (frames < 0) {
                std::fprintf(stderr, "qvworldmap: %s: %s\n", args[i].c_str(), error.c_str());
                return 1;
            }
            // Without a slash, find_last_of gives npos, and adding 1 wraps to 0, which keeps the
            // whole name; "runs/a.txt" becomes "a.txt".
            const std::string name = args[i].substr(args[i].find_last_of('/') + 1);
            char line[512];
            // Dividing by 30.0 keeps the fraction: 2700 frames are 90 seconds, printed as 1.5
            // minutes.
            std::snprintf(line, sizeof line, "- `%s`: %lld frames, %.1f minutes at 30 frames a second\n", name.c_str(),
                          frames, frames / 30.0 / 60.0);
            lines += line;
        }
        if (into.empty()) {
            std::fputs(lines.c_str(), stdout);
            return 0;
        }
        return replaceBetweenMarkers(into, "route-lengths", caption + lines);
    }
    return usage();
}
