// Replay files come from outside: any text must parse or be refused without harm, and a parsed
// replay must hand out frames without reading past its runs.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ReplayReader replay;
    std::string error;
    if (!replay.parse(std::string(reinterpret_cast<const char*>(data), size), error)) return 0;
    for (int frame = 0; frame < 4096 && !replay.finished(); ++frame) {
        if (replay.next() > 31) __builtin_trap();
    }
    return 0;
}
