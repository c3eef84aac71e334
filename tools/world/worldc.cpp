// qvworld SOURCE... OUT: compiles a world's text sources into a level file. A SOURCE is a file or a
// folder of "*.world" files (read in file-name order); all of them are compiled as one world.
// qvworld --decompile LEVEL OUT [PREFIX]: writes a level file back as world source.
#include "world/LevelData.h"
#include "world/WorldDecompile.h"
#include "world/WorldReach.h"
#include "world/WorldSource.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

// Returns 2 for a wrong argument count and 1 when reading, converting or writing fails. The
// argument positions count the option itself, so LEVEL is argv[2] and OUT is argv[3].
int decompile(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: qvworld --decompile LEVEL OUT [PREFIX]\n");
        return 2;
    }
    auto level = std::make_unique<LevelData>();
    if (!level->loadFromFile(argv[2])) {
        std::fprintf(stderr, "qvworld: cannot read %s\n", argv[2]);
        return 1;
    }
    std::string text, error;
    if (!decompileWorld(*level, argc == 5 ? argv[4] : "room", text, error)) {
        std::fprintf(stderr, "qvworld: %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    // Written beside the target and renamed over it once complete.
    const std::string temp = std::string(argv[3]) + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing here brings out write errors while the target is still untouched; the end of
        // the block then closes the file before the rename.
        if (!out.flush()) {
            std::fprintf(stderr, "qvworld: cannot write %s\n", argv[3]);
            return 1;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, argv[3], ec);
    if (ec) {
        std::fprintf(stderr, "qvworld: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--decompile") return decompile(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: qvworld SOURCE... OUT\n");
        return 2;
    }
    std::vector<WorldSourceFile> files;
    std::string error;
    // The last argument is OUT, so the loop stops before it. Files and folders are gathered into
    // one list, in argument order, before anything is compiled.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::filesystem::is_directory(argv[i])) {
            if (!readWorldSourceFolder(argv[i], files, error)) {
                std::fprintf(stderr, "qvworld: %s\n", error.c_str());
                return 1;
            }
            continue;
        }
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "qvworld: cannot read %s\n", argv[i]);
            return 1;
        }
        std::stringstream text;
        text << in.rdbuf();
        files.push_back({argv[i], text.str()});
    }
    auto level = std::make_unique<LevelData>();
    WorldSummary summary;
    if (!buildWorldFromSources(files, *level, &summary, error)) {
        std::fprintf(stderr, "qvworld: %s\n", error.c_str());
        return 1;
    }
    // What the search finds is only printed: an unreachable item or room neither stops the level
    // from being saved nor changes the exit status.
    ReachReport reach = checkReachability(*level);
    for (const auto& p : reach.unreachableGreen) std::printf("qvworld: green item at (%d, %d) cannot be reached\n", p.x, p.y);
    for (const auto& p : reach.unreachableRed) std::printf("qvworld: red item at (%d, %d) cannot be reached\n", p.x, p.y);
    for (const auto& p : reach.unreachablePowerups) std::printf("qvworld: powerup at (%d, %d) cannot be reached\n", p.x, p.y);
    for (int cy = 0; cy < 64; ++cy)
        for (int cx = 0; cx < 68; ++cx) {
            int v = level->getViewID(cx, cy);
            // Chunks with view 255 are skipped. The test is per chunk, so an unreached view that
            // covers three chunks gives three lines.
            if (v != 255 && !reach.viewsReached.count(v))
                std::printf("qvworld: room of view %d at chunk (%d, %d) cannot be reached\n", v, cx, cy);
        }
    std::printf("qvworld: powerups first reached in search passes: jump %d, shot %d, fire %d, x-ray %d, run %d\n",
                reach.powerupPass[0], reach.powerupPass[1], reach.powerupPass[2], reach.powerupPass[3],
                reach.powerupPass[4]);
    if (std::getenv("QVWORLD_SHOW")) {
        // Draws the rooms with the tiles the player can pass marked '@', for designing.
        int cx0, cy0, cx1, cy1;
        // Expects four chunk numbers, left, top, right and bottom, with both corners included;
        // otherwise nothing is drawn. A chunk is 15 by 8 tiles, so "2,1,3,1" draws columns 30 to
        // 59 and rows 8 to 15.
        if (std::sscanf(std::getenv("QVWORLD_SHOW"), "%d,%d,%d,%d", &cx0, &cy0, &cx1, &cy1) == 4) {
            for (int y = cy0 * 8; y < cy1 * 8 + 8; ++y) {
                for (int x = cx0 * 15; x < cx1 * 15 + 15; ++x) {
                    int t = level->get(x, y);
                    // The touched map is stored row by row, 1024 tiles to a row: tile (30, 8) is
                    // entry 8222.
                    bool hit = reach.touched[y * 1024 + x];
                    // Tile 0 shows as '@' when touched and '.' when not. Other tiles show as '#'
                    // when solid, else 'O' when touched and 'x' when not.
                    char c = t == 0 ? (hit ? '@' : '.') : (level->tileIsSolid(x, y) ? '#' : (hit ? 'O' : 'x'));
                    std::putchar(c);
                    // A space after every 15th column, and below a blank line after every 8th row,
                    // make the chunk borders visible.
                    if (x % 15 == 14) std::putchar(' ');
                }
                std::putchar('\n');
                if (y % 8 == 7) std::putchar('\n');
            }
        }
    }
    // Saving comes after the reports, so they are printed even when the level file cannot be
    // written.
    if (!level->saveToFile(argv[argc - 1])) return 1;
    std::printf("qvworld: %d rooms, %d green, %d red, %d orbs, %d save points, %d triggers\n",
                summary.rooms, summary.green, summary.red, summary.orbs, summary.savePoints,
                summary.triggers);
    return 0;
}
