// The game's own log lines (printf to standard output) would bury the benchmark table, so before
// any benchmark runs standard output is sent to /dev/null and std::cout, which the benchmark
// library writes its table to, keeps the original output.
#include <ext/stdio_filebuf.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace {
const bool kQuiet = [] {
    const int table = dup(STDOUT_FILENO);
    if (table < 0) return false;
    static __gnu_cxx::stdio_filebuf<char> tableOut(table, std::ios::out);
    std::cout.flush();
    std::ios::sync_with_stdio(false);
    std::cout.rdbuf(&tableOut);
    if (!std::freopen("/dev/null", "w", stdout)) return false;
    return true;
}();
}  // namespace
