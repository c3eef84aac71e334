#pragma once
// Replay files: the five controls held in each frame, as plain text.
//
// One line per frame: the letters L (left), R (right), J (jump), A (action), P (pause) in any
// order, or "." for none, optionally followed by "*N" for N identical frames. Blank lines and
// lines starting with "#" are ignored.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

struct InputSnapshot;

// Bits of the five controls in a frame.
const unsigned int CONTROL_LEFT = 1;
const unsigned int CONTROL_RIGHT = 2;
const unsigned int CONTROL_JUMP = 4;
const unsigned int CONTROL_ACTION = 8;
const unsigned int CONTROL_PAUSE = 16;

unsigned int controlsOf(const InputSnapshot& input);
void applyControls(unsigned int controls, InputSnapshot& input);
// "LRJAP" order, "." for none.
std::string controlLetters(unsigned int controls);

class ReplayReader {
public:
    // Reads the whole file. On failure returns false with the reason (and line) in `error`.
    bool load(const std::string& path, std::string& error);
    bool parse(const std::string& text, std::string& error);
    // Controls of the next frame; 0 (all released) once the replay has ended.
    unsigned int next();
    bool finished() const;

private:
    struct Run {
        unsigned int controls;
        uint64_t frames;
    };
    std::vector<Run> runs;
    std::size_t runIndex = 0;
    uint64_t usedInRun = 0;
};

class ReplayRecorder {
public:
    bool open(const std::string& path);
    // Adds one frame; runs of equal frames are written as one line with "*N".
    void add(unsigned int controls);
    void close();
    ~ReplayRecorder();

private:
    void flushRun();
    std::ofstream out;
    bool haveRun = false;
    unsigned int runControls = 0;
    uint64_t runFrames = 0;
};
