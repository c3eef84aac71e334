// quorvant_art: compiles the picture sources of assets/art into 8bitquor.png, icons.png,
// glimmerfax.png and overlay.png, and optionally writes the contact sheet for review.
//
//   quorvant_art --src assets/art --out build/resources [--contact build/contact-sheet.png]
//                [--placeholders] [--preview FILE NAME,NAME,...]
#include <cstdio>
#include <cstring>
#include <sstream>

#include "Compiler.h"
#include "ContactSheet.h"

// Parses the options, then reads the sources, writes the outputs and last the optional preview.
// Returns 2 for a bad command line, 1 when reading or writing fails and 0 on success.
int main(int argc, char** argv) {
    art::CompileOptions opt;
    std::string previewPath;
    std::vector<std::string> previewNames;
    for (int i = 1; i < argc; ++i) {
        // An option that needs a value but stands last matches no branch below and ends in the
        // usage message.
        bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--src") && hasValue) opt.srcDir = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && hasValue) opt.outDir = argv[++i];
        else if (!std::strcmp(argv[i], "--contact") && hasValue) opt.contactPath = argv[++i];
        else if (!std::strcmp(argv[i], "--placeholders")) opt.placeholders = true;
        else if (!std::strcmp(argv[i], "--preview") && i + 2 < argc) {
            previewPath = argv[++i];
            std::istringstream names(argv[++i]);
            // "a,,b" gives three names, the middle one empty, while a trailing comma adds none.
            for (std::string n; std::getline(names, n, ',');) previewNames.push_back(n);
        }
        else {
            std::fprintf(stderr, "usage: %s --src DIR --out DIR [--contact FILE] [--placeholders] [--preview FILE NAMES]\n", argv[0]);
            return 2;
        }
    }
    if (opt.srcDir.empty() || opt.outDir.empty()) {
        std::fprintf(stderr, "quorvant_art: --src and --out are required\n");
        return 2;
    }
    art::ArtBook book;
    std::string error;
    // The || stops at the first failure, so writeArt runs only once readArt has succeeded.
    if (!art::readArt(opt, book, error) || !art::writeArt(opt, book, error)) {
        std::fprintf(stderr, "quorvant_art: %s\n", error.c_str());
        return 1;
    }
    // Runs after writeArt, so a preview that fails to save leaves the compiled pictures already
    // written.
    if (!previewPath.empty() && !art::savePng(art::buildPreview(book, previewNames, 8), previewPath)) {
        std::fprintf(stderr, "quorvant_art: cannot write %s\n", previewPath.c_str());
        return 1;
    }
    return 0;
}
