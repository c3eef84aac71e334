#include "ScoreCheck.h"

#include <algorithm>

namespace qvaudio {

namespace {

const long kQuarter = kTicksPerWhole / 4, kSixteenth = kTicksPerWhole / 16;

// The part of a note that sounds before its release.
long heldEnd(const Note& n) { return n.start + long(double(n.length) * n.gate); }

std::string noteName(int pitch) {
    static const char* const names[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names[pitch % 12] + std::to_string(pitch / 12 - 1);
}

}  // namespace

std::vector<BassClash> findBassClashes(const Score& score) {
    std::vector<const Note*> leads, basses;
    for (const Note& n : score.notes) {
        if (!n.arpeggio.empty() || n.volume <= 0) continue;
        if (n.voice == Pulse1 && n.length >= kQuarter) leads.push_back(&n);
        if (n.voice == Triangle) basses.push_back(&n);
    }
    std::vector<BassClash> clashes;
    for (const Note* lead : leads) {
        for (const Note* bass : basses) {
            const long from = std::max(lead->start, bass->start), to = std::min(heldEnd(*lead), heldEnd(*bass));
            if (to - from < kSixteenth) continue;
            const int interval = ((lead->pitch - bass->pitch) % 12 + 12) % 12;
            if (interval != 1 && interval != 11) continue;
            // A bass repeating the same note under one held lead note is one clash.
            const bool repeated = !clashes.empty() && clashes.back().leadPitch == lead->pitch &&
                                  clashes.back().bassPitch == bass->pitch && clashes.back().leadStart == lead->start;
            if (!repeated) clashes.push_back(BassClash{from, bass->pitch, lead->pitch, lead->start});
        }
    }
    std::sort(clashes.begin(), clashes.end(), [](const BassClash& a, const BassClash& b) { return a.tick < b.tick; });
    return clashes;
}

std::string describeClash(const Score& score, const BassClash& clash) {
    const long bar = score.beatsPerBar * kQuarter;
    return "bar " + std::to_string(clash.tick / bar + 1) + " beat " + std::to_string(clash.tick % bar / kQuarter + 1) +
           ": bass " + noteName(clash.bassPitch) + " under lead " + noteName(clash.leadPitch);
}

}  // namespace qvaudio
