// Checks on a parsed score that catch what a listener hears as a wrong note.
#pragma once
#include <string>
#include <vector>

#include "Score.h"

namespace qvaudio {

// A note of the bass (voice 3) or the second voice (voice 2) sounding against a held lead note
// a semitone away (a minor second, or the major seventh and minor ninth that are the same clash
// an octave apart).
struct Clash {
    long tick = 0;       // where the two notes start to overlap
    Voice voice = Triangle;
    int pitch = 0;       // the clashing note (for a chord, its clashing tone); MIDI numbers
    int leadPitch = 0;
    long leadStart = 0;  // where the lead note starts
};

// Lead notes (voice 1) held a quarter note or longer and without an arpeggio, against every note
// of `voice` that overlaps them by at least a sixteenth; a note with an arpeggio is a chord and
// each of its tones is checked.
std::vector<Clash> findClashes(const Score& score, Voice voice);

// "bar 5 beat 3: bass C3 under lead C#5", counted from bar 1 beat 1.
std::string describeClash(const Score& score, const Clash& clash);

}  // namespace qvaudio
