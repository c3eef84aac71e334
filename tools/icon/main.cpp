// quorvant_icon: draws the application icon from its picture source at every size the desktop
// asks for, each source pixel as a square block so the pixel art stays sharp.
//
//   quorvant_icon --src assets/art/app-icon.txt --out DIR
//
// writes DIR/hicolor/NxN/apps/quorvant.png for N = 16, 32, 48, 64, 128 and 256.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "ArtSource.h"

namespace {
const int kSizes[] = {16, 32, 48, 64, 128, 256};
const char* const kName = "quorvant";
}  // namespace

int main(int argc, char** argv) {
    std::string src, out;
    // Options are read as name and value pairs, so a name without a value at the end is not looked
    // at.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--src")) src = argv[i + 1];
        else if (!std::strcmp(argv[i], "--out")) out = argv[i + 1];
    }
    if (src.empty() || out.empty()) {
        std::fprintf(stderr, "usage: %s --src FILE --out DIR\n", argv[0]);
        return 2;
    }
    std::ifstream in(src);
    if (!in) {
        std::fprintf(stderr, "quorvant_icon: cannot read %s\n", src.c_str());
        return 1;
    }
    art::SourceSet set;
    std::string error;
    if (!art::parseArtSource(in, src, nullptr, false, set, error)) {
        std::fprintf(stderr, "quorvant_icon: %s\n", error.c_str());
        return 1;
    }
    auto it = set.pictures.find(kName);
    // A square design lets one scale factor serve both width and height.
    if (it == set.pictures.end() || it->second.w != it->second.h) {
        std::fprintf(stderr, "quorvant_icon: %s holds no square picture [%s]\n", src.c_str(), kName);
        return 1;
    }
    const art::Picture& design = it->second;
    for (int size : kSizes) {
        // Only whole factors keep the blocks equal: a 16-pixel design is scaled by 1, 2, 3, 4, 8
        // and 16. A width that divides 16 divides all the other sizes too, so a misfit shows at
        // the first size, before any file is written.
        if (size % design.w != 0) {
            std::fprintf(stderr, "quorvant_icon: %d is no whole multiple of the %d-pixel design\n", size, design.w);
            return 1;
        }
        // A fresh picture for each size, filled from the same design, so no scaling builds on an
        // earlier result.
        art::Picture icon(kName, size, size);
        art::blit(icon, design, 0, 0, false, false, size / design.w);
        const std::string n = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(out) / "hicolor" / (n + "x" + n) / "apps";
        // Creates the missing parents as well; folders that already exist are no error, so the
        // tool can be run again into the same DIR.
        std::filesystem::create_directories(dir);
        if (!art::savePng(icon, (dir / (std::string(kName) + ".png")).string())) {
            std::fprintf(stderr, "quorvant_icon: cannot write into %s\n", dir.c_str());
            return 1;
        }
    }
    return 0;
}
