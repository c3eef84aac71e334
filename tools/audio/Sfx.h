// The retro effect synthesizer: one oscillator shaped by an attack/sustain/decay envelope, with
// pitch slides, vibrato, pitch jumps, duty sweep, repeat, filters and a phaser. Recipes are
// short text files (see assets/sfx/README.md); every value is in seconds, hertz or octaves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace qvaudio {

enum class Wave { Square, Saw, Sine, Triangle, Noise };

// A sudden pitch change: at `time` seconds after the start (or after the last repeat) the
// frequency is multiplied by `ratio`.
struct PitchJump {
    double time = 0;
    double ratio = 1;
};

struct SfxParams {
    Wave wave = Wave::Square;
    double freq = 440;          // start frequency, Hz
    double minFreq = 0;         // a falling sweep that passes below this ends the sound
    double slide = 0;           // octaves per second
    double deltaSlide = 0;      // change of the slide, octaves per second per second
    double vibratoDepth = 0;    // semitones
    double vibratoRate = 0;     // Hz
    std::vector<PitchJump> jumps;
    double duty = 0.5;          // square high fraction, 0.05 .. 0.95
    double dutySweep = 0;       // change per second
    double repeat = 0;          // seconds between restarts of pitch and duty; 0 = none
    double attack = 0.002, sustain = 0.1, punch = 0, decay = 0.1;  // seconds; punch is a fraction
    double lowPass = 0;         // cutoff Hz; 0 = off
    double lowPassSweep = 1;    // cutoff multiplied by this every second
    double resonance = 0;       // 0 .. 0.95
    double highPass = 0;        // cutoff Hz; 0 = off
    double highPassSweep = 1;
    double phaserDelay = 0;     // ms; 0 = off
    double phaserSweep = 0;     // ms per second
    double phaserMix = 0.5;
    double volume = 0.5;        // 0 .. 1
    double drive = 0;           // soft saturation tanh(drive * level); 0 = off
    int oversample = 8;
    uint32_t seed = 1;          // noise generator seed
};

// Parses a recipe; throws SourceError with the line for unknown keys and bad values.
SfxParams parseSfxRecipe(const std::string& text);

// Renders the effect as mono samples in -1 .. 1 at the given rate.
std::vector<float> renderSfx(const SfxParams& params, int sampleRate);

}  // namespace qvaudio
