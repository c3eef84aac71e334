// Scores in the music notation of assets/music/README.md, parsed into timed notes for the four
// voices of the chiptune synthesizer.
#pragma once
#include <string>
#include <vector>

namespace qvaudio {

// Ticks per whole note: divisible by every note length the notation allows (1..64, triplets).
constexpr long kTicksPerWhole = 7680;

enum Voice { Pulse1 = 0, Pulse2 = 1, Triangle = 2, Noise = 3, VoiceCount = 4 };

enum class Drum { Kick, Snare, Hat, OpenHat, Tom, LowTom, Crash };

struct Envelope {
    double attackMs = 2, decayMs = 0, sustain = 1, releaseMs = 20;
};

struct Note {
    Voice voice = Pulse1;
    long start = 0, length = 0;  // ticks
    int pitch = 60;              // MIDI note number (tonal voices)
    Drum drum = Drum::Kick;      // noise voice
    double volume = 1;           // 0 .. 1
    double duty = 0.5;
    double gate = 0.875;         // part of the length held before the release
    Envelope env;
    double vibratoCents = 0, vibratoRate = 5, vibratoDelayMs = 0;
    std::vector<int> arpeggio;   // semitone offsets cycled quickly; empty = none
};

struct Score {
    double tempo = 120;          // quarter notes per minute
    bool loop = true;            // seamless loop, or a one-shot piece that rings out
    int beatsPerBar = 4;         // quarter notes per bar; bar lines '|' are checked against it
    double gainDb = 0;           // level relative to the standard loudness
    long totalTicks = 0;
    std::vector<Note> notes;

    double secondsPerTick() const { return 240.0 / (tempo * kTicksPerWhole); }
};

// Parses a score; throws SourceError naming the line or voice at fault.
Score parseScore(const std::string& text);

}  // namespace qvaudio
