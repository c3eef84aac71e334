/*
 * Stamps the stages of a frame and writes their differences as one line. The calls go
 * beginFrame(), markDrawing() from within the screen's work, endWork(), endDisplay(), then
 * write(). The drawing mark is static, so a screen can set it without holding the FrameTimes
 * object.
 */
#include "app/FrameTimes.h"

#include <fstream>
#include <thread>

FrameTimes::Clock::time_point FrameTimes::drawMark;
bool FrameTimes::drawMarked = false;
bool FrameTimes::measuring = false;

namespace {
const auto PROGRAM_START = std::chrono::steady_clock::now();
}  // namespace

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
        // Skips the rest of the line, so the next word read is a key again.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

FrameTimes::~FrameTimes() { close(); }

bool FrameTimes::open(const std::string& path) {
    out = std::fopen(path.c_str(), "w");
    if (!out) return false;
    std::fprintf(out, "# frame wall_us update_us draw_us display_us screen\n");
    measuring = true;
    return true;
}

long long FrameTimes::since(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration_cast<std::chrono::microseconds>(to - from).count();
}

void FrameTimes::beginFrame() {
    if (!out) return;
    drawMarked = false;
    begun = Clock::now();
}

void FrameTimes::markDrawing() {
    if (!measuring) return;
    drawMark = Clock::now();
    drawMarked = true;
}

void FrameTimes::endWork() {
    if (out) workEnd = Clock::now();
}

void FrameTimes::endDisplay() {
    if (out) displayEnd = Clock::now();
}

void FrameTimes::write(long frame, const std::string& screen) {
    if (!out) return;
    // With no mark this frame, the split falls on workEnd: drawing counts 0 and all work is
    // update.
    const Clock::time_point split = drawMarked ? drawMark : workEnd;
    std::fprintf(out, "%ld %lld %lld %lld %lld %s\n", frame, since(PROGRAM_START, displayEnd),
                 since(begun, split), since(split, workEnd), since(workEnd, displayEnd),
                 screen.empty() ? "-" : screen.c_str());
}

void FrameTimes::close() {
    if (!out) return;
    std::fprintf(out, "# peak_rss_kb %ld\n", peakResidentKb());
    std::fclose(out);
    out = nullptr;
    measuring = false;
}

void LoopPacer::pace() {
    const auto period = std::chrono::microseconds(1000000 / 30);
    const auto now = std::chrono::steady_clock::now();
    // A zero last means the first call, which does not sleep. Later, a frame that took 20000 of
    // the 33333 microseconds sleeps 13333.
    if (last.time_since_epoch().count() != 0 && now - last < period) std::this_thread::sleep_for(period - (now - last));
    // Read again after the sleep, so the next period starts from the actual wake-up and lateness
    // is not made up.
    last = std::chrono::steady_clock::now();
}
