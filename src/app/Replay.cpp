/*
 * Turns the five controls into text and back, so a run can be recorded and played again frame by
 * frame. Both directions work in runs: a set of control bits and the number of successive frames
 * it was held. The reader parses the whole text first, then hands out one frame's bits per call;
 * the recorder counts equal frames and writes a line when the controls change or it closes. One
 * letter table serves both.
 */
#include "app/Replay.h"

#include <cstring>
#include <sstream>

#include "app/InputSnapshot.h"
#include "world/WFile.h"

namespace {
struct ControlLetter {
    char letter;
    unsigned int bit;
};
// Table order is also the order of writing: left and jump together always give LJ, while the
// parser accepts JL as well.
const ControlLetter LETTERS[] = {
    {'L', CONTROL_LEFT}, {'R', CONTROL_RIGHT}, {'J', CONTROL_JUMP},
    {'A', CONTROL_ACTION}, {'P', CONTROL_PAUSE},
};
// A run longer than this is surely a mistake in the file.
const uint64_t MAX_RUN = 1000000000ULL;
// Hours of play take a few hundred kilobytes; anything far larger is not a replay.
const std::size_t MAX_REPLAY_BYTES = 16u * 1024 * 1024;

std::string trim(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

bool parseControls(const std::string& text, unsigned int& controls) {
    controls = 0;
    // The dot counts only when alone; mixed with letters, as in "L.", it is refused below as
    // unknown.
    if (text == ".") return true;
    if (text.empty()) return false;
    for (char c : text) {
        bool known = false;
        for (const ControlLetter& l : LETTERS) {
            if (c == l.letter) {
                controls |= l.bit;
                known = true;
            }
        }
        if (!known) return false;
    }
    return true;
}

bool parseCount(const std::string& text, uint64_t& count) {
    // Ten digits are enough for MAX_RUN and cannot overflow 64 bits: 9999999999 is computed
    // exactly, then refused by the range test.
    if (text.empty() || text.size() > 10) return false;
    count = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        count = count * 10 + static_cast<uint64_t>(c - '0');
    }
    return count >= 1 && count <= MAX_RUN;
}
}  // namespace

unsigned int controlsOf(const InputSnapshot& in) {
    return (in.left ? CONTROL_LEFT : 0) | (in.right ? CONTROL_RIGHT : 0) |
           (in.jump ? CONTROL_JUMP : 0) | (in.action ? CONTROL_ACTION : 0) |
           (in.pause ? CONTROL_PAUSE : 0);
}

// Assigns every control either way, so one already held in the snapshot is released when its bit
// is clear.
void applyControls(unsigned int controls, InputSnapshot& in) {
    in.left = (controls & CONTROL_LEFT) != 0;
    in.right = (controls & CONTROL_RIGHT) != 0;
    in.jump = (controls & CONTROL_JUMP) != 0;
    in.action = (controls & CONTROL_ACTION) != 0;
    in.pause = (controls & CONTROL_PAUSE) != 0;
}

std::string controlLetters(unsigned int controls) {
    std::string letters;
    for (const ControlLetter& l : LETTERS) {
        if (controls & l.bit) letters += l.letter;
    }
    return letters.empty() ? "." : letters;
}

bool ReplayReader::load(const std::string& path, std::string& error) {
    // Read like every data file: a regular file of bounded size, opened without blocking.
    WFile file;
    file.open(path, FILEIO_READ);
    if (!file.opened()) {
        error = "cannot read replay file " + path + ": " + std::strerror(file.error());
        return false;
    }
    const WFile::Content* bytes = file.getNSData();
    if (bytes->size() > MAX_REPLAY_BYTES) {
        error = "replay file " + path + " is larger than " + std::to_string(MAX_REPLAY_BYTES) + " bytes";
        return false;
    }
    return parse(std::string(bytes->begin(), bytes->end()), error);
}

bool ReplayReader::parse(const std::string& text, std::string& error) {
    runs.clear();
    runIndex = 0;
    usedInRun = 0;
    std::istringstream lines(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(lines, raw)) {
        // Counts blank and comment lines too, so the number in an error matches the file.
        ++lineNumber;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::string controlsText = line;
        uint64_t count = 1;
        // "LJ * 30" splits into "LJ" and 30 frames. "*5" fails for want of controls, and a second
        // star fails as part of the count.
        std::size_t star = line.find('*');
        bool ok = true;
        if (star != std::string::npos) {
            controlsText = trim(line.substr(0, star));
            ok = parseCount(trim(line.substr(star + 1)), count);
        }
        unsigned int controls = 0;
        if (!ok || !parseControls(controlsText, controls)) {
            error = "bad replay line " + std::to_string(lineNumber) + ": " + line;
            return false;
        }
        runs.push_back({controls, count});
    }
    return true;
}

unsigned int ReplayReader::next() {
    // Past the last run nothing is held; the replay does not start over.
    if (runIndex >= runs.size()) return 0;
    unsigned int controls = runs[runIndex].controls;
    // For a run of 2 frames, the first call leaves usedInRun at 1 and the second reaches 2 and
    // moves on, so both return its controls.
    if (++usedInRun >= runs[runIndex].frames) {
        ++runIndex;
        usedInRun = 0;
    }
    return controls;
}

bool ReplayReader::finished() const { return runIndex >= runs.size(); }

bool ReplayRecorder::open(const std::string& path) {
    out.open(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << "# Quorvant replay: controls held per frame (L R J A P, . for none, *N repeats)\n";
    return true;
}

void ReplayRecorder::add(unsigned int controls) {
    if (haveRun && controls == runControls) {
        ++runFrames;
        return;
    }
    flushRun();
    haveRun = true;
    runControls = controls;
    runFrames = 1;
}

void ReplayRecorder::flushRun() {
    // With no file open nothing is written, so the main loop can call add() every frame whether or
    // not it records.
    if (!haveRun || !out.is_open()) return;
    out << controlLetters(runControls);
    if (runFrames > 1) out << '*' << runFrames;
    out << '\n';
    // Each finished run reaches the file at once; a killed program loses only the run still being
    // counted.
    out.flush();
    // Keeps the destructor from writing the last run again after an explicit close().
    haveRun = false;
}

void ReplayRecorder::close() {
    flushRun();
    if (out.is_open()) out.close();
}

ReplayRecorder::~ReplayRecorder() { close(); }
