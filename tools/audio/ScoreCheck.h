// Checks on a parsed score that catch what a listener hears as a wrong note.
#pragma once
#include <string>
#include <vector>

#include "Score.h"

namespace qvaudio {

// A bass note sounding against a held lead note a semitone away (a minor second, or the major
// seventh and minor ninth that are the same clash an octave apart).
struct BassClash {
    long tick = 0;       // where the two notes start to overlap
    int bassPitch = 0;   // MIDI note numbers
    int leadPitch = 0;
    long leadStart = 0;  // where the lead note starts
};

// Lead notes (voice 1) held a quarter note or longer, against every bass note (voice 3) that
// overlaps them by at least a sixteenth. Notes with an arpeggio are chords and are left out.
std::vector<BassClash> findBassClashes(const Score& score);

// "bar 5 beat 3: bass C3 under lead C#5", counted from bar 1 beat 1.
std::string describeClash(const Score& score, const BassClash& clash);

}  // namespace qvaudio
