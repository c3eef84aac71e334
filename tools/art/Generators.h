// Procedural fills used by the "!gen" command of the picture sources: star fields, explosions and
// the screen overlay, where hand-placed pixels would be tedious and a seeded rule looks better.
#pragma once

#include <map>
#include <string>

#include "Picture.h"

namespace art {

using GenParams = std::map<std::string, std::string>;

// Runs the named generator over `pic`; false with a message for an unknown name or a bad parameter.
bool runGenerator(const std::string& kind, const GenParams& params, Picture& pic, std::string& error);

// Small deterministic random source (same numbers on every platform and library).
class Rng {
public:
    explicit Rng(unsigned seed) : s_(seed * 2654435761u + 0x9E3779B9u) {}
    unsigned next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    int below(int n) { return n > 0 ? int(next() % unsigned(n)) : 0; }

private:
    unsigned s_;
};

}  // namespace art
