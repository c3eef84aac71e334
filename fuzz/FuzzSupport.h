#pragma once
// Shared pieces of the fuzz harnesses.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "world/WFile.h"

namespace fuzzsupport {

// A write handle whose bytes stay in memory: it is opened on a scratch file and never closed,
// so nothing reaches the disk.
inline void openScratchWriter(WFile& f) {
    static const std::string path = "/tmp/quorvant-fuzz-" + std::to_string(getpid()) + ".bin";
    static const bool removedAtExit = std::atexit([] { unlink(path.c_str()); }) == 0;
    (void)removedAtExit;
    f.open(path, FILEIO_WRITE);
    if (!f.opened()) std::abort();
}

// Silences the loaders' progress lines, which would drown the fuzzer's own output.
inline void quiet() {
    static bool done = false;
    if (!done) {
        done = true;
        if (!std::freopen("/dev/null", "w", stdout)) std::abort();
    }
}

}  // namespace fuzzsupport
