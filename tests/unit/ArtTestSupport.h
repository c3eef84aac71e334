// Shared helpers for tests that look at the generated pictures: where the build's resource folder
// and the asset sources are, and the sheet map as the picture compiler reads it.
#pragma once

#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <string>
#include <vector>

#include "../../tools/art/SheetMap.h"

namespace qvtest {

// A file in the build's resource folder (where the asset tools write).
inline std::string resourceFile(const std::string& name) { return std::string(QV_BUILD_RESOURCES) + "/" + name; }

// A file under assets/ of the source tree (the fixtures folder is <source>/tests/fixtures, which
// need not exist, so the path is cut rather than walked with "..").
inline std::string assetFile(const std::string& rel) {
    std::string root = QV_TEST_FIXTURES;
    const std::string tail = "/tests/fixtures";
    if (root.size() >= tail.size() && root.compare(root.size() - tail.size(), tail.size(), tail) == 0)
        root.erase(root.size() - tail.size());
    return root + "/assets/" + rel;
}

// The sheet map; fails the calling test when it cannot be read.
inline std::vector<art::SheetEntry> sheetMap() {
    std::vector<art::SheetEntry> map;
    std::string error;
    EXPECT_TRUE(art::loadSheetMap(assetFile("art/sheet-map.txt"), map, error)) << error;
    return map;
}

// Loads a generated picture; fails the calling test when it is missing or undecodable.
inline sf::Image resourceImage(const std::string& name) {
    sf::Image img;
    EXPECT_TRUE(img.loadFromFile(resourceFile(name))) << name;
    return img;
}

inline bool anyOpaque(const sf::Image& img, int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (img.getPixel(unsigned(x), unsigned(y)).a != 0) return true;
    return false;
}

}  // namespace qvtest
