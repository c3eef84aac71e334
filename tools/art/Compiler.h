// Turns the picture sources of assets/art into the game's picture files.
#pragma once

#include <string>
#include <vector>

#include "ArtSource.h"
#include "SheetMap.h"

namespace art {

struct CompileOptions {
    std::string srcDir;       // assets/art
    std::string outDir;       // the build's resource folder
    std::string contactPath;  // contact sheet to write; empty for none
    bool placeholders = false;  // fill blocks that have no source with a marker instead of failing
};

// Everything read from the sources, kept for the contact sheet.
struct ArtBook {
    std::vector<SheetEntry> map;
    SourceSet sheetSources;
    SourceSet iconSources;
    Picture sheet, icons, logo, overlay;
};

bool readArt(const CompileOptions& opt, ArtBook& book, std::string& error);
bool writeArt(const CompileOptions& opt, const ArtBook& book, std::string& error);

// Sizes of the files written (the tests hold the same figures).
constexpr int kIconsW = 128, kIconsH = 48;
constexpr int kLogoW = 148, kLogoH = 16;
constexpr int kOverlayW = 480, kOverlayH = 216;

}  // namespace art
