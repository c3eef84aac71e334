// Reader of the picture source text (format described in assets/art/README.md).
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <string>

#include "Picture.h"

namespace art {

struct SourceSet {
    std::map<std::string, Picture> pictures;
};

// Gives the size of a picture whose header names no size (sheet pictures take their block's size).
using SizeLookup = std::function<bool(const std::string& name, int& w, int& h)>;

// Reads every picture of one source text into `set`. `greyOnly` rejects the colour characters
// (sheet pictures are tinted by the game and must stay grey). False with a message naming the
// file and line on the first error.
bool parseArtSource(std::istream& in, const std::string& fileName, const SizeLookup& sizeOf,
                    bool greyOnly, SourceSet& set, std::string& error);

// The colour a source character stands for; false for a character that is no pixel.
// `keep` is set for '.', which leaves the pixel below as it is.
bool pixelForChar(char c, Rgba& out, bool& keep, bool& isColour);

}  // namespace art
