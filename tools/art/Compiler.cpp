/*
 * Reads the art sources, composes them into four pictures and saves those as PNG files. readArt
 * fills the ArtBook in a fixed order: first the sheet map, which gives the sheet pictures their
 * sizes, then the sheet sources, the composed sheet, the icons, the logo and the overlay. writeArt
 * needs a book that readArt has filled, and draws the contact sheet from the same book if one is
 * wanted. Both stop at the first failure and leave a message in `error`.
 */
#include "Compiler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ContactSheet.h"

namespace fs = std::filesystem;

namespace art {

namespace {

bool parseFile(const std::string& path, const SizeLookup& sizeOf, bool greyOnly, SourceSet& set,
               std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    // Messages from the parser carry only the file name, without its folder.
    return parseArtSource(in, fs::path(path).filename().string(), sizeOf, greyOnly, set, error);
}

// Reads the one picture of a single-picture source file and checks its size.
bool readSingle(const std::string& path, const std::string& name, int w, int h, Picture& out,
                std::string& error) {
    // The file gets a set of its own, so its names cannot clash with the sheet's or the icons'. It
    // may define further pictures as building blocks; only `name` is taken over.
    SourceSet set;
    if (!parseFile(path, nullptr, false, set, error)) return false;
    auto it = set.pictures.find(name);
    if (it == set.pictures.end()) {
        error = path + ": no picture [" + name + "]";
        return false;
    }
    if (it->second.w != w || it->second.h != h) {
        error = path + ": " + name + " must be " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    out = it->second;
    return true;
}

// A crossed box, so that a block without a source stands out in a trial sheet.
void drawPlaceholder(Picture& sheet, const SheetEntry& e) {
    for (int y = 0; y < e.pixelH(); ++y)
        for (int x = 0; x < e.pixelW(); ++x) {
            bool edge = x == 0 || y == 0 || x == e.pixelW() - 1 || y == e.pixelH() - 1;
            // The line from the top left to the bottom right corner, written as a product to avoid
            // division. In a 16x8 block x * 8 == y * 16 holds at (2, 1), (4, 2) and so on, one
            // pixel per row.
            bool diag = x * e.pixelH() == y * e.pixelW();
            if (edge || diag) sheet.set(e.pixelX() + x, e.pixelY() + y, Rgba{255, 255, 255, 255});
        }
}

// Checks the match in both directions: a block without a picture fails unless placeholders are
// allowed, and a picture without a block fails unless its name marks it as a helper.
bool composeSheet(const CompileOptions& opt, ArtBook& book, std::string& error) {
    book.sheet = Picture("8bitquor", kSheetPixels, kSheetPixels);
    for (const SheetEntry& e : book.map) {
        auto it = book.sheetSources.pictures.find(e.name);
        if (it == book.sheetSources.pictures.end()) {
            if (!opt.placeholders) {
                error = "sheet block " + e.name + " has no picture in assets/art/sheet";
                return false;
            }
            drawPlaceholder(book.sheet, e);
            continue;
        }
        blit(book.sheet, it->second, e.pixelX(), e.pixelY());
    }
    // Helper pictures (names starting with '_') are building blocks; every other name must be placed.
    for (const auto& [name, pic] : book.sheetSources.pictures)
        if (name[0] != '_' && !findEntry(book.map, name)) {
            error = "picture " + name + " has no block in the sheet map";
            return false;
        }
    return true;
}

// Pictures without an "at" in their header are left out, so they can serve as parts for "use". The
// map is walked in name order, which decides who is on top where two icons overlap.
bool composeIcons(ArtBook& book) {
    book.icons = Picture("icons", kIconsW, kIconsH);
    for (const auto& [name, pic] : book.iconSources.pictures)
        if (pic.placed) blit(book.icons, pic, pic.x, pic.y);
    return true;
}

}  // namespace

bool readArt(const CompileOptions& opt, ArtBook& book, std::string& error) {
    const fs::path src(opt.srcDir);
    if (!loadSheetMap((src / "sheet-map.txt").string(), book.map, error)) return false;

    // The lambda holds a reference to book.map, so the map must be loaded before the first sheet
    // file is parsed and stay as it is meanwhile. For a name that is not in the map it returns
    // false, and the header then has to give the size itself, as helper pictures must.
    const std::vector<SheetEntry>& map = book.map;
    SizeLookup sizeOf = [&map](const std::string& name, int& w, int& h) {
        const SheetEntry* e = findEntry(map, name);
        if (!e) return false;
        w = e->pixelW();
        h = e->pixelH();
        return true;
    };
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(src / "sheet", ec))
        if (f.path().extension() == ".txt") files.push_back(f.path().string());
    // If the folder cannot be opened, the loop above sees an empty range and `ec` holds the
    // reason, so it is tested after the loop.
    if (ec) {
        error = "cannot list " + (src / "sheet").string();
        return false;
    }
    std::sort(files.begin(), files.end());  // fixed order: 'use' may refer to earlier files
    // All sheet files go into one set, which lets a picture use one from an earlier file. `true`
    // refuses colour characters.
    for (const std::string& f : files)
        if (!parseFile(f, sizeOf, true, book.sheetSources, error)) return false;
    if (!composeSheet(opt, book, error)) return false;

    if (!parseFile((src / "icons.txt").string(), nullptr, false, book.iconSources, error)) return false;
    composeIcons(book);
    if (!readSingle((src / "glimmerfax.txt").string(), "glimmerfax", kLogoW, kLogoH, book.logo, error))
        return false;
    return readSingle((src / "overlay.txt").string(), "overlay", kOverlayW, kOverlayH, book.overlay, error);
}

bool writeArt(const CompileOptions& opt, const ArtBook& book, std::string& error) {
    const fs::path out(opt.outDir);
    // A folder that already exists is no error; one that cannot be made throws instead of
    // returning false.
    fs::create_directories(out);
    const std::pair<const Picture*, const char*> files[] = {
        {&book.sheet, "8bitquor.png"}, {&book.icons, "icons.png"},
        {&book.logo, "glimmerfax.png"}, {&book.overlay, "overlay.png"}};
    // Files written before a failing one stay on disk.
    for (const auto& [pic, name] : files)
        if (!savePng(*pic, (out / name).string())) {
            error = std::string("cannot write ") + name;
            return false;
        }
    // The contact path is used as given, not relative to outDir, and its folder is not created
    // here.
    if (!opt.contactPath.empty()) {
        Picture contact = buildContactSheet(book);
        if (!savePng(contact, opt.contactPath)) {
            error = "cannot write " + opt.contactPath;
            return false;
        }
    }
    return true;
}

}  // namespace art
