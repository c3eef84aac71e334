// The review picture: a sample room and mock screens in the game's tints, every sheet picture at
// 4x with its name, the editor icons, the logo, the overlay and the whole sheet at 3x, on a grey
// background. Labels use the sheet's own font.
#pragma once

#include <string>
#include <vector>

#include "Compiler.h"

namespace art {

Picture buildContactSheet(const ArtBook& book);

// The named sheet pictures side by side at the given scale, for a close look while drawing.
Picture buildPreview(const ArtBook& book, const std::vector<std::string>& names, int scale);

}  // namespace art
