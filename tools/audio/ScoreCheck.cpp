/*
 * Compares the long notes of voice 1 with those of one other voice, pair by pair, and collects the
 * places where they sound together a semitone apart. Overlap is measured on the held part of each
 * note, so release tails do not count. Each clash keeps enough about the lead note to recognise
 * repeats and to be put into words afterwards.
 */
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

bool semitoneApart(int a, int b) {
    // The second % 12 makes negative differences positive, so the order of a and b does not
    // matter: 60 against 61 gives 11, and 61 against 48 gives 1.
    const int interval = ((a - b) % 12 + 12) % 12;
    return interval == 1 || interval == 11;
}

}  // namespace

std::vector<Clash> findClashes(const Score& score, Voice voice) {
    // Pointers into score.notes, valid while the score is unchanged.
    std::vector<const Note*> leads, others;
    for (const Note& n : score.notes) {
        if (n.volume <= 0) continue;
        if (n.voice == Pulse1 && n.length >= kQuarter && n.arpeggio.empty()) leads.push_back(&n);
        if (n.voice == voice) others.push_back(&n);
    }
    std::vector<Clash> clashes;
    for (const Note* lead : leads) {
        for (const Note* other : others) {
            const long from = std::max(lead->start, other->start), to = std::min(heldEnd(*lead), heldEnd(*other));
            if (to - from < kSixteenth) continue;
            std::vector<int> tones{other->pitch};
            for (int offset : other->arpeggio) tones.push_back(other->pitch + offset);
            for (int tone : tones) {
                if (!semitoneApart(lead->pitch, tone)) continue;
                // A voice repeating the same note under one held lead note is one clash.
                const bool repeated = !clashes.empty() && clashes.back().leadStart == lead->start &&
                                      clashes.back().leadPitch == lead->pitch && clashes.back().pitch == tone;
                if (!repeated) clashes.push_back(Clash{from, voice, tone, lead->pitch, lead->start});
                // Ends the search at the first clashing tone, so a chord reports at most one clash
                // per lead note.
                break;
            }
        }
    }
    std::sort(clashes.begin(), clashes.end(), [](const Clash& a, const Clash& b) { return a.tick < b.tick; });
    return clashes;
}

std::string describeClash(const Score& score, const Clash& clash) {
    const long bar = score.beatsPerBar * kQuarter;
    // With 4 beats per bar, tick 17280 is bar 17280 / 7680 + 1 = 3, and the remaining 1920 ticks
    // give beat 2. Positions between beats round down.
    const std::string where = "bar " + std::to_string(clash.tick / bar + 1) + " beat " +
                              std::to_string(clash.tick % bar / kQuarter + 1) + ": ";
    const std::string what = clash.voice == Triangle ? "bass " + noteName(clash.pitch) + " under"
                                                     : "second voice " + noteName(clash.pitch) + " against";
    return where + what + " lead " + noteName(clash.leadPitch);
}

}  // namespace qvaudio
