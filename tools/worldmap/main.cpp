// qvworldmap: pictures and tables of a world for its designers.
//   qvworldmap map WORLD.dat OUT.png [--scale N] [--sheet 8bitquor.png]
//   qvworldmap table WORLD.dat [FILE]       the area table (Markdown) on standard output, or put
//                                           into FILE between its two area-table marker lines
//   qvworldmap routes REPLAY...             frames and minutes of each replay (30 frames a second)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "AreaTable.h"
#include "WorldMap.h"
#include "world/LevelData.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: qvworldmap map WORLD.dat OUT.png [--scale N] [--sheet PNG]\n"
                 "       qvworldmap table WORLD.dat [FILE]\n"
                 "       qvworldmap routes REPLAY...\n");
    return 2;
}

std::unique_ptr<LevelData> loadWorld(const std::string& path) {
    auto level = std::make_unique<LevelData>();
    // The level reader reports its counts on standard output; the table goes there too.
    std::fflush(stdout);
    const int kept = dup(STDOUT_FILENO);
    if (std::freopen("/dev/null", "w", stdout)) {}
    const bool loaded = level->loadFromFile(path);
    std::fflush(stdout);
    dup2(kept, STDOUT_FILENO);
    close(kept);
    if (!loaded) {
        std::fprintf(stderr, "qvworldmap: cannot read the level file %s\n", path.c_str());
        return nullptr;
    }
    return level;
}

// Puts `text` between the lines "<!-- area-table -->" and "<!-- /area-table -->" of the file,
// written whole through a temporary file.
int replaceBetweenMarkers(const std::string& path, const std::string& text) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string s = all.str(), open = "<!-- area-table -->\n", close = "<!-- /area-table -->";
    const std::size_t a = s.find(open), b = a == std::string::npos ? a : s.find(close, a);
    if (!in || a == std::string::npos || b == std::string::npos) {
        std::fprintf(stderr, "qvworldmap: %s has no area-table marker lines\n", path.c_str());
        return 1;
    }
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << s.substr(0, a + open.size()) << text << s.substr(b);
        if (!out.flush()) {
            std::fprintf(stderr, "qvworldmap: cannot write %s\n", tmp.c_str());
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "qvworldmap: cannot replace %s\n", path.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string command = argv[1];
    if (command == "map") {
        if (argc < 4) return usage();
        WorldMapOptions options;
        std::string sheetPath = std::string(QV_BUILD_RESOURCES) + "/8bitquor.png";
        for (int i = 4; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--scale" && i + 1 < argc) {
                char* end = nullptr;
                const long n = std::strtol(argv[++i], &end, 10);
                if (*end || n < 1 || n > 8) return usage();
                options.pixelsPerTile = static_cast<int>(n);
            } else if (arg == "--sheet" && i + 1 < argc) {
                sheetPath = argv[++i];
            } else {
                return usage();
            }
        }
        auto level = loadWorld(argv[2]);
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
        if (!map.saveToFile(argv[3])) {
            std::fprintf(stderr, "qvworldmap: cannot write %s\n", argv[3]);
            return 1;
        }
        std::printf("qvworldmap: %s, %u x %u pixels\n", argv[3], map.getSize().x, map.getSize().y);
        return 0;
    }
    if (command == "table") {
        auto level = loadWorld(argv[2]);
        if (!level) return 1;
        if (argc < 4) {
            std::fputs(areaTable(*level).c_str(), stdout);
            return 0;
        }
        return replaceBetweenMarkers(argv[3], areaTable(*level));
    }
    if (command == "routes") {
        int status = 0;
        for (int i = 2; i < argc; ++i) {
            std::string error;
            const long long frames = replayFrames(argv[i], error);
            if (frames < 0) {
                std::fprintf(stderr, "qvworldmap: %s: %s\n", argv[i], error.c_str());
                status = 1;
                continue;
            }
            std::printf("%s: %lld frames, %.1f minutes\n", argv[i], frames, frames / 30.0 / 60.0);
        }
        return status;
    }
    return usage();
}
