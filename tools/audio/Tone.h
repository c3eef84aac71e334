// Building blocks shared by the effect and music synthesizers.
#pragma once
#include <cstdint>
#include <vector>

namespace qvaudio {

constexpr double kPi = 3.14159265358979323846;

// Zero-mean pulse: +1 during the high part, scaled low part so the average over a period is 0
// (a narrow pulse otherwise carries a large DC offset).
inline double pulseLevel(double phase, double duty) {
    return phase < duty ? 1.0 : -duty / (1.0 - duty);
}

// Deterministic white noise in -1 .. 1 (xorshift32; state must not be 0).
inline double randomLevel(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return (state >> 8) / double(1 << 23) - 1.0;
}

// Removes DC with a gentle high-pass, lowers the level when the peak exceeds `peakLimit`, and
// fades the last 2 ms so a one-shot sound ends at zero.
void finishSamples(std::vector<float>& samples, int sampleRate, float peakLimit);

// High-pass at ~20 Hz run twice over a loop, keeping the second pass, so the filter state at the
// loop start matches its end and the seam stays continuous.
void removeDcLooped(std::vector<float>& samples, int sampleRate);

// Scales so the peak is at most `peakLimit`; returns the factor.
double limitPeak(std::vector<float>& samples, float peakLimit);

}  // namespace qvaudio
