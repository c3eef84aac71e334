/*
 * Turns score text into a flat list of timed notes in two stages. Lines are first sorted into
 * patterns, text per voice and settings; only when all of them are collected is each voice
 * expanded and read, so a pattern or the bar length may stand below the lines that use it. Each
 * voice has its own clock and running settings, but all append to one note list, which is
 * therefore grouped by voice and not sorted by time. The voice lengths are then compared, and an
 * echo, if there is one, is copied from the finished notes of voice 1 last.
 */
#include "Score.h"

#include <cctype>
#include <map>

#include "TextInput.h"

namespace qvaudio {

namespace {

const size_t kMaxExpanded = 2 << 20;
const size_t kMaxNotes = 200000;
// Limits both the nesting of repeats and the nesting of patterns.
const int kMaxDepth = 8;
// 400 whole notes last 320 seconds even at the fastest tempo, 300, so this never rejects a piece
// that kMaxSeconds would accept. It stops a runaway voice while it is still being read.
const long kMaxTicks = kTicksPerWhole * 400;
const double kMaxSeconds = 180;

// The running settings of one voice while its text is read.
struct VoiceState {
    int octave = 4;
    long defaultLength = kTicksPerWhole / 8;
    int volume = 12;
    double duty = 0.5;
    int gateEighths = 7;
    int transpose = 0;
    Envelope env;
    double vibratoCents = 0, vibratoRate = 5, vibratoDelayMs = 0;
    std::vector<int> arpeggio;
    long time = 0;
    long lastNoteEnd = -1;  // end of the last note, for ties
};

// Reads one voice's expanded text from left to right, each command either changing state_ or
// adding time. The text is held by reference, so the string must outlive the reader, and the note
// list may already contain the notes of earlier voices.
class VoiceReader {
public:
    VoiceReader(Voice voice, const std::string& text, long barTicks, std::vector<Note>& out)
        : voice_(voice), text_(text), barTicks_(barTicks), out_(out) {}

    long read() {
        size_t pos = 0;
        readSequence(pos, 0, false);
        return state_.time;
    }

private:
    Voice voice_;
    const std::string& text_;
    long barTicks_;
    std::vector<Note>& out_;
    VoiceState state_;

    // Shows up to 12 characters of the expanded text from pos, since line numbers are lost once
    // patterns are expanded. Callers that have already stepped past the offending character pass
    // pos - 1.
    [[noreturn]] void fail(size_t pos, const std::string& message) const {
        throw SourceError("voice " + std::to_string(int(voice_) + 1) + " at '" + text_.substr(pos, 12) + "': " + message);
    }

    bool digitAt(size_t pos) const { return pos < text_.size() && std::isdigit((unsigned char)text_[pos]); }

    // Reads an optionally signed number and leaves pos on the first character after it. The range
    // lo to hi includes both ends.
    long readInt(size_t& pos, long lo, long hi, const char* what) {
        bool negative = false;
        if (pos < text_.size() && (text_[pos] == '-' || text_[pos] == '+')) negative = text_[pos++] == '-';
        if (!digitAt(pos)) fail(pos, std::string("expected a number for ") + what);
        long value = 0;
        while (digitAt(pos)) {
            value = value * 10 + (text_[pos++] - '0');
            // Checked after every digit, so a long run of digits fails before value can overflow.
            if (value > 100000) fail(pos, std::string("number too large for ") + what);
        }
        if (negative) value = -value;
        if (value < lo || value > hi) fail(pos, std::string(what) + " out of range");
        return value;
    }

    // A length in ticks: an optional divisor (1/N of a whole note) and dots.
    long readLength(size_t& pos) {
        long length = state_.defaultLength;
        if (digitAt(pos)) {
            long divisor = readInt(pos, 1, 96, "length");
            // Keeps times exact in whole ticks: 12 gives 640 ticks, while 7 would leave a
            // remainder and is refused.
            if (kTicksPerWhole % divisor) fail(pos, "length does not divide a whole note evenly");
            length = kTicksPerWhole / divisor;
        }
        // Each dot adds half of what the one before added. "4." is 1920 + 960 = 2880 ticks and
        // "4.." adds 480 more, 3360. A dot without a number extends the default length.
        long add = length;
        while (pos < text_.size() && text_[pos] == '.') {
            ++pos;
            add /= 2;
            length += add;
        }
        return length;
    }

    // Every step of the clock goes through here, for notes, rests and ties alike, so the tick
    // limit is checked for all of them.
    void advance(size_t pos, long length) {
        state_.time += length;
        if (state_.time > kMaxTicks) fail(pos, "the piece is too long");
    }

    // Copies the current settings into the note, so later commands in the text do not affect notes
    // already written. The note starts at the current time, which is why the clock moves only
    // after it is stored. The scales become fractions here: volume 12 of 15 is 0.8 and gate 7 of 8
    // is 0.875.
    void emit(size_t pos, int pitch, Drum drum, long length) {
        if (out_.size() >= kMaxNotes) fail(pos, "too many notes");
        Note n;
        n.voice = voice_;
        n.start = state_.time;
        n.length = length;
        n.pitch = pitch;
        n.drum = drum;
        n.volume = state_.volume / 15.0;
        n.duty = state_.duty;
        n.gate = state_.gateEighths / 8.0;
        n.env = state_.env;
        n.vibratoCents = state_.vibratoCents;
        n.vibratoRate = state_.vibratoRate;
        n.vibratoDelayMs = state_.vibratoDelayMs;
        n.arpeggio = state_.arpeggio;
        out_.push_back(n);
        advance(pos, length);
        state_.lastNoteEnd = state_.time;
    }

    // Reads exactly count numbers separated by single commas, with no spaces allowed between them.
    // The ranges array must hold one low and high pair for each number.
    std::vector<long> readList(size_t& pos, size_t count, const long (*ranges)[2], const char* what) {
        std::vector<long> values;
        for (size_t i = 0; i < count; ++i) {
            if (i > 0) {
                if (pos >= text_.size() || text_[pos] != ',') fail(pos, std::string("expected ',' in ") + what);
                ++pos;
            }
            values.push_back(readInt(pos, ranges[i][0], ranges[i][1], what));
        }
        return values;
    }

    void readNote(size_t& pos, char c) {
        static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
        // Octave 4 with c gives 12 * 5 + 0 = 60, and a gives 69. Transposition and accidentals are
        // added before the range check, so it applies to the pitch that will sound.
        int pitch = 12 * (state_.octave + 1) + semitone[c - 'a'] + state_.transpose;
        while (pos < text_.size() && (text_[pos] == '+' || text_[pos] == '-')) pitch += text_[pos++] == '+' ? 1 : -1;
        if (pitch < 12 || pitch > 120) fail(pos, "note out of range");
        // The accidentals have been consumed by now, so in "c+8" the plus raises the note and the
        // 8 is its length.
        emit(pos, pitch, Drum::Kick, readLength(pos));
    }

    // Drum letters are case-sensitive: h and H are different drums. The pitch is passed as 0
    // because the drum field selects the sound.
    void readDrum(size_t& pos, char c) {
        static const std::map<char, Drum> drums = {{'b', Drum::Kick}, {'s', Drum::Snare}, {'h', Drum::Hat},
                                                   {'H', Drum::OpenHat}, {'t', Drum::Tom}, {'T', Drum::LowTom},
                                                   {'c', Drum::Crash}};
        auto it = drums.find(c);
        if (it == drums.end()) fail(pos - 1, std::string("unknown drum '") + c + "'");
        emit(pos, 0, it->second, readLength(pos));
    }

    // Runs commands until the text ends or, inside a repeat, until the closing bracket. It calls
    // itself for each pass of a repeat, with depth counting the open brackets.
    void readSequence(size_t& pos, int depth, bool inRepeat) {
        while (pos < text_.size()) {
            char c = text_[pos++];
            if (std::isspace((unsigned char)c)) continue;
            if (c == '|') {  // a bar line must fall on a bar boundary: catches miscounted bars
                if (state_.time % barTicks_) fail(pos - 1, "bar line in the middle of a bar");
                continue;
            }
            if (c == ']') {
                if (!inRepeat) fail(pos - 1, "']' without '['");
                return;
            }
            if (c == '[') {
                if (depth >= kMaxDepth) fail(pos - 1, "repeats nested too deeply");
                size_t body = pos;
                // Found before the body is read, because the count stands after the bracket: "[c
                // d]3" plays three times, and without a number the body plays twice.
                size_t end = matchingBracket(pos - 1);
                size_t after = end + 1;
                long count = digitAt(after) ? readInt(after, 1, 64, "repeat count") : 2;
                for (long i = 0; i < count; ++i) {
                    // Each pass reads the body afresh from its start while the settings carry on
                    // from the pass before. Starting in octave 4, "[c >]3" therefore plays c in
                    // octaves 4, 5 and 6.
                    size_t p = body;
                    readSequence(p, depth + 1, true);
                }
                pos = after;
                continue;
            }
            if (voice_ != Noise && c >= 'a' && c <= 'g') { readNote(pos, c); continue; }
            // The listed letters are the commands handled by the switch below; on the noise voice
            // any other letter is taken as a drum. A new letter command must be added to this list
            // or it will never reach the switch there.
            if (voice_ == Noise && std::isalpha((unsigned char)c) && std::string("rvlqkwmxo").find(c) == std::string::npos) {
                readDrum(pos, c);
                continue;
            }
            switch (c) {
                case 'r': {
                    long length = readLength(pos);
                    advance(pos, length);
                    break;
                }
                case '^': {
                    // The times match only directly after a note or another tie, since a rest
                    // moves the clock on. lastNoteEnd starts at -1, so a voice cannot open with a
                    // tie and stretch the last note of the voice before it.
                    if (state_.lastNoteEnd != state_.time || out_.empty()) fail(pos - 1, "'^' must follow a note");
                    long length = readLength(pos);
                    // Lengthens the stored note instead of adding one, so "c4^8" is a single note
                    // of 2880 ticks. Its gate fraction then applies to the whole of that length,
                    // and settings changed between the two have no effect on it.
                    out_.back().length += length;
                    advance(pos, length);
                    state_.lastNoteEnd = state_.time;
                    break;
                }
                case 'o': state_.octave = int(readInt(pos, 0, 8, "octave")); break;
                case '>': if (++state_.octave > 8) fail(pos - 1, "octave too high"); break;
                case '<': if (--state_.octave < 0) fail(pos - 1, "octave too low"); break;
                case 'l': {
                    long divisor = readInt(pos, 1, 96, "default length");
                    if (kTicksPerWhole % divisor) fail(pos, "length does not divide a whole note evenly");
                    state_.defaultLength = kTicksPerWhole / divisor;
                    break;
                }
                case 'v': state_.volume = int(readInt(pos, 0, 15, "volume")); break;
                case '@': {
                    static const double duties[4] = {0.125, 0.25, 0.5, 0.75};
                    // The range 0 to 3 also keeps the index inside the table.
                    state_.duty = duties[readInt(pos, 0, 3, "duty")];
                    break;
                }
                case 'q': state_.gateEighths = int(readInt(pos, 1, 8, "gate")); break;
                case 'k': state_.transpose = int(readInt(pos, -48, 48, "transpose")); break;
                case 'w': {
                    // Attack, decay and release are in milliseconds; sustain is a level from 0 to
                    // 15, so 15 becomes 1.0.
                    static const long ranges[4][2] = {{0, 2000}, {0, 5000}, {0, 15}, {0, 5000}};
                    std::vector<long> v = readList(pos, 4, ranges, "envelope");
                    state_.env = Envelope{double(v[0]), double(v[1]), v[2] / 15.0, double(v[3])};
                    break;
                }
                case 'm': {
                    static const long ranges[3][2] = {{0, 1200}, {0, 30}, {0, 5000}};
                    std::vector<long> v = readList(pos, 3, ranges, "vibrato");
                    state_.vibratoCents = double(v[0]);
                    state_.vibratoRate = double(v[1]);
                    state_.vibratoDelayMs = double(v[2]);
                    break;
                }
                case 'x': {
                    // Cleared first, so a bare "x" turns the arpeggio off and a new list replaces
                    // the old one.
                    state_.arpeggio.clear();
                    if (pos < text_.size() && (digitAt(pos) || text_[pos] == '-')) {
                        state_.arpeggio.push_back(int(readInt(pos, -24, 24, "arpeggio")));
                        while (pos < text_.size() && text_[pos] == ',') {
                            ++pos;
                            if (state_.arpeggio.size() >= 8) fail(pos, "at most 8 arpeggio steps");
                            state_.arpeggio.push_back(int(readInt(pos, -24, 24, "arpeggio")));
                        }
                    }
                    break;
                }
                default: fail(pos - 1, std::string("unexpected '") + c + "'");
            }
        }
        if (inRepeat) fail(pos, "'[' without ']'");
    }

    // Expects open to be the index of a '['. Inner pairs raise and lower the level, so the match
    // is the bracket that brings it back to 0.
    size_t matchingBracket(size_t open) const {
        int level = 0;
        for (size_t i = open; i < text_.size(); ++i) {
            if (text_[i] == '[') ++level;
            if (text_[i] == ']' && --level == 0) return i;
        }
        fail(open, "'[' without ']'");
    }
};

// Replaces every $name with its definition, recursively up to kMaxDepth levels.
std::string expandMacros(const std::string& text, const std::map<std::string, std::string>& macros, int depth) {
    // Voice text is depth 0. A pattern that refers to itself has no natural end, and this check is
    // what stops it.
    if (depth > kMaxDepth) throw SourceError("patterns nested too deeply (or refer to themselves)");
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] != '$') { out += text[i++]; continue; }
        size_t end = i + 1;
        while (end < text.size() && (std::isalnum((unsigned char)text[end]) || text[end] == '_')) ++end;
        std::string name = text.substr(i + 1, end - i - 1);
        auto it = macros.find(name);
        if (it == macros.end()) throw SourceError("unknown pattern '$" + name + "'");
        // The spaces keep the pattern's text from merging with its neighbours: if $n holds "4",
        // "c$n" becomes "c 4" and not the quarter note "c4".
        out += ' ' + expandMacros(it->second, macros, depth + 1) + ' ';
        // A few levels of patterns that each use another several times multiply quickly, so the
        // size is checked after every substitution.
        if (out.size() > kMaxExpanded) throw SourceError("the score expands to too much text");
        i = end;
    }
    return out;
}

struct Echo {
    long delay = 0;
    int volumeDrop = 0;
};

}  // namespace

Score parseScore(const std::string& text) {
    Score score;
    std::map<std::string, std::string> macros;
    std::string voiceText[VoiceCount];
    bool hasEcho = false;
    Echo echo;

    std::vector<std::string> lines = sourceLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        int line = int(i) + 1;
        const std::string& l = lines[i];
        if (l.empty()) continue;
        if (l[0] == '$') {
            size_t eq = l.find('=');
            if (eq == std::string::npos) failAt(line, "a pattern needs '='");
            // With "$a += c d" the character before '=' is a plus, so the name ends one character
            // earlier and the text is added to the pattern. Appending to a name not yet defined
            // creates it, while a plain '=' on an existing name is an error.
            bool append = eq > 0 && l[eq - 1] == '+';
            std::string name = l.substr(1, (append ? eq - 1 : eq) - 1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (name.empty()) failAt(line, "a pattern needs a name");
            for (char c : name)
                if (!std::isalnum((unsigned char)c) && c != '_') failAt(line, "bad pattern name '" + name + "'");
            if (!append && macros.count(name)) failAt(line, "pattern '" + name + "' defined twice");
            // Stored unexpanded, with a space so that pieces added on several lines stay apart.
            macros[name] += ' ' + l.substr(eq + 1);
            continue;
        }
        if (l.size() >= 2 && l[0] >= '1' && l[0] <= '4' && l[1] == ':') {
            int v = l[0] - '1';
            std::string body = l.substr(2);
            std::vector<std::string> w = words(body);
            // Only voice 2 can be an echo. "2: echo 3 4" gives a delay of 3 * 480 = 1440 ticks and
            // lowers the volume by 4 of the 15 steps.
            if (v == Pulse2 && !w.empty() && w[0] == "echo") {
                if (w.size() != 3) failAt(line, "echo takes a delay in sixteenths and a volume drop");
                hasEcho = true;
                echo.delay = long(parseInRange(w[1], line, "echo delay", 1, 64)) * (kTicksPerWhole / 16);
                echo.volumeDrop = int(parseInRange(w[2], line, "echo volume drop", 0, 15));
                continue;
            }
            // Several lines for one voice are joined in the order they appear.
            voiceText[v] += ' ' + body;
            continue;
        }
        std::vector<std::string> w = words(l);
        if (w.size() != 2) failAt(line, "expected 'key value', a pattern or a voice line");
        if (w[0] == "tempo") score.tempo = parseInRange(w[1], line, "tempo", 30, 300);
        else if (w[0] == "bar") score.beatsPerBar = int(parseInRange(w[1], line, "bar", 1, 16));
        else if (w[0] == "gain") score.gainDb = parseInRange(w[1], line, "gain", -24, 12);
        else if (w[0] == "mode") {
            if (w[1] != "loop" && w[1] != "once") failAt(line, "mode is 'loop' or 'once'");
            score.loop = w[1] == "loop";
        } else failAt(line, "unknown key '" + w[0] + "'");
    }
    // Tested after all lines are read, so the conflict is found whichever of the two comes first.
    if (hasEcho && !voiceText[Pulse2].empty()) throw SourceError("voice 2 is either an echo or written out");

    long lengths[VoiceCount] = {0, 0, 0, 0};
    for (int v = 0; v < VoiceCount; ++v) {
        std::string expanded = expandMacros(voiceText[v], macros, 0);
        // The bar length is quarter notes times 1920 ticks, so 3 beats make 5760. As the bar key
        // allows no less than 1, the reader never divides by zero at a bar line.
        lengths[v] = VoiceReader(Voice(v), expanded, score.beatsPerBar * kTicksPerWhole / 4, score.notes).read();
        score.totalTicks = std::max(score.totalTicks, lengths[v]);
    }
    if (score.totalTicks == 0) throw SourceError("the score has no notes");
    if (score.totalTicks * score.secondsPerTick() > kMaxSeconds) throw SourceError("the piece is longer than 3 minutes");
    // A voice of length 0 counts as unused and is allowed. Any other must fill the whole piece,
    // with rests if need be, which catches a miscounted voice even when it has no bar lines.
    for (int v = 0; v < VoiceCount; ++v)
        if (lengths[v] != 0 && lengths[v] != score.totalTicks)
            throw SourceError("voice " + std::to_string(v + 1) + " lasts " + std::to_string(lengths[v] * 16 / kTicksPerWhole) +
                              " sixteenths but the piece lasts " + std::to_string(score.totalTicks * 16 / kTicksPerWhole));

    if (hasEcho) {
        // Collected separately because adding to score.notes while looping over it could move its
        // storage and invalidate the loop.
        std::vector<Note> copies;
        for (const Note& n : score.notes) {
            if (n.voice != Pulse1) continue;
            Note c = n;
            c.voice = Pulse2;
            c.start += echo.delay;
            // In a loop, an echo that would start after the end has one loop length taken off and
            // sounds at the beginning. In a one-shot piece it keeps its start, which may lie past
            // totalTicks.
            if (score.loop && c.start >= score.totalTicks) c.start -= score.totalTicks;
            // Notes quieter than the drop are kept at volume 0.
            c.volume = std::max(0.0, n.volume - echo.volumeDrop / 15.0);
            copies.push_back(c);
        }
        score.notes.insert(score.notes.end(), copies.begin(), copies.end());
    }
    return score;
}

}  // namespace qvaudio
