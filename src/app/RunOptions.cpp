/*
 * Turns the argument list into a RunOptions record in one pass from left to right. Flags are set
 * at once; an option with a value also consumes the next argument, which is either copied into a
 * string field or checked as a number against that option's range. The pass ends at the first help
 * or version request or the first error, so earlier options are already in the record and later
 * ones are not looked at. The usage text serves both help and errors, on different streams.
 */
#include "app/RunOptions.h"

#include <cerrno>
#include <cstdlib>
#include <ostream>

RunOptions runOptions;

std::string usageText() {
    return "Usage: quorvant [options]\n"
           "  -h, --help          show this text and exit\n"
           "  -v, --version       show the version and exit\n"
           "  --quiet             print no progress lines on standard output\n"
           "  --fullscreen        start in full screen (remembered for the next start)\n"
           "  --windowed          start in a window (remembered for the next start)\n"
           "  --window-scale N    open the window at N times 360 x 216 pixels (1 to 16)\n"
           "  --data-dir DIR      keep settings, saves and worlds in DIR instead of the home folder\n"
           "  --resources DIR     read pictures, sounds and the story world from DIR\n"
           "  --seed N            seed the random generator with N instead of the time\n"
           "  --headless          run without a window, frames back to back\n"
           "  --frames N          stop after N frames, saving the settings as at a normal exit\n"
           "  --record FILE       write the controls held in every frame to FILE\n"
           "  --replay FILE       take the controls of every frame from FILE\n"
           "  --trace FILE        write one JSON line per frame to FILE\n"
           "  --frame-times FILE  write the microseconds of update, drawing and display of\n"
           "                      every frame to FILE\n"
           "  --play FILE         start at once in a level on the world file FILE\n"
           "  --editor            start in the world editor\n"
           "  --check-world FILE  print the counts and faults of the world file FILE and exit\n"
           "                      (status 1 when it has a fault)\n";
}

namespace {
// Accepts a decimal number only when the whole text is used up and the value lies between low and
// high, both included. On failure `out` keeps its value. "12x" stops at the x and fails; "-1"
// parses but falls below a low of 0.
bool parseNumber(const std::string& text, long long low, long long high, long long& out) {
    if (text.empty()) return false;
    // strtoll reports overflow through errno and does not clear it on success, so a leftover error
    // would make a good number fail.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < low || value > high) return false;
    out = value;
    return true;
}
}  // namespace

ParseResult parseCommandLine(int argc, const char* const* argv, RunOptions& out,
                             std::ostream& info, std::ostream& errors) {
    auto fail = [&](const std::string& why) {
        errors << "quorvant: " << why << "\n" << usageText();
        return ParseResult::ExitUsage;
    };
    // argv[0] is the program's name, so the options begin at 1.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            info << usageText();
            return ParseResult::ExitOk;
        }
        if (arg == "--version" || arg == "-v") {
            info << "Quorvant " << QV_VERSION << "\n";
            return ParseResult::ExitOk;
        }
        if (arg == "--headless") {
            out.headless = true;
            continue;
        }
        if (arg == "--editor") {
            out.editor = true;
            continue;
        }
        if (arg == "--quiet") {
            out.quiet = true;
            continue;
        }
        if (arg == "--fullscreen" || arg == "--windowed") {
            // Both options write the same field, so the later one on the command line wins.
            out.screen = arg == "--fullscreen" ? RunOptions::Screen::Fullscreen : RunOptions::Screen::Windowed;
            continue;
        }
        // Every other option takes one value.
        std::string* text = nullptr;
        // `text` stays null for the three numeric options, and that is what separates the two
        // kinds of value below.
        if (arg == "--data-dir") text = &out.dataDir;
        else if (arg == "--resources") text = &out.resourceDir;
        else if (arg == "--record") text = &out.recordFile;
        else if (arg == "--replay") text = &out.replayFile;
        else if (arg == "--trace") text = &out.traceFile;
        else if (arg == "--frame-times") text = &out.frameTimesFile;
        else if (arg == "--play") text = &out.playFile;
        else if (arg == "--check-world") text = &out.checkWorldFile;
        else if (arg != "--seed" && arg != "--frames" && arg != "--window-scale")
            return fail("unknown option " + arg);
        if (i + 1 >= argc) return fail(arg + " needs a value");
        // The next argument is taken whatever it looks like: "--record --quiet" names a file
        // "--quiet" and does not set quiet. Advancing i keeps the loop from reading the value as
        // an option.
        const std::string value = argv[++i];
        if (text) {
            // An empty string is how these fields say "not given", so storing one would silently
            // drop the option.
            if (value.empty()) return fail(arg + " needs a value");
            *text = value;
            continue;
        }
        long long number = 0;
        if (arg == "--seed") {
            // The upper bound is the largest 32-bit unsigned value, so the cast below loses
            // nothing.
            if (!parseNumber(value, 0, 4294967295LL, number)) return fail("bad seed " + value);
            out.seed = static_cast<unsigned int>(number);
            out.seedGiven = true;
        } else if (arg == "--window-scale") {
            if (!parseNumber(value, 1, 16, number)) return fail("bad window scale " + value);
            out.windowScale = static_cast<int>(number);
        } else {
            // 0 is a valid count and differs from the default -1, which sets no limit.
            if (!parseNumber(value, 0, 2147483647LL, number)) {
                return fail("bad frame count " + value);
            }
            out.frames = static_cast<long>(number);
        }
    }
    return ParseResult::Run;
}
