#pragma once
// Where each frame's main-thread time goes, written with --frame-times FILE: one line per frame,
//   FRAME WALL_US UPDATE_US DRAW_US DISPLAY_US SCREEN
// WALL_US is the time since the program started at the end of the frame; UPDATE_US the screen's
// work before its drawing (screen switches and level starts included), DRAW_US its drawing (only
// the level screen marks where drawing begins; other screens count all their work as update),
// DISPLAY_US the buffer swap. The pacing sleep is in none of them. The last line is
// "# peak_rss_kb N", the process's peak resident memory.
#include <chrono>
#include <cstdio>
#include <string>

// VmHWM of /proc/self/status: the process's peak resident set in kilobytes, 0 when unknown.
long peakResidentKb();

class FrameTimes {
public:
    ~FrameTimes();
    bool open(const std::string& path);
    bool isOpen() const { return out != nullptr; }

    void beginFrame();
    // The screen's drawing starts (called by the running screen; a no-op when nobody measures).
    static void markDrawing();
    void endWork();
    void endDisplay();
    void write(long frame, const std::string& screen);
    void close();

private:
    using Clock = std::chrono::steady_clock;
    static long long since(Clock::time_point from, Clock::time_point to);

    std::FILE* out = nullptr;
    Clock::time_point begun, workEnd, displayEnd;
    static Clock::time_point drawMark;
    static bool drawMarked;
    static bool measuring;
};

// Sleeps so that frames end 1/30 s apart, as the window's own frame limit would; used instead of
// that limit while frames are measured, so that the sleep stays out of the measured display.
class LoopPacer {
public:
    void pace();

private:
    std::chrono::steady_clock::time_point last{};
};
