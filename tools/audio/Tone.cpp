/*
 * Cleans up rendered samples in place with a one-pole high-pass at 20 Hz and a peak limiter.
 * One-shot sounds and loops need different ends: the first are faded out, the second must join
 * their own start.
 */
#include "Tone.h"

#include <algorithm>
#include <cmath>

namespace qvaudio {

namespace {

double dcAlpha(int sampleRate) { return 1.0 / (1.0 + 2 * kPi * 20.0 / sampleRate); }

}  // namespace

double limitPeak(std::vector<float>& samples, float peakLimit) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    if (peak <= peakLimit || peak == 0) return 1.0;
    double factor = peakLimit / peak;
    for (float& s : samples) s = float(s * factor);
    return factor;
}

void finishSamples(std::vector<float>& samples, int sampleRate, float peakLimit) {
    const double alpha = dcAlpha(sampleRate);
    double y = 0, prev = 0;
    for (float& s : samples) {
        y = alpha * (y + s - prev);
        prev = s;
        s = float(y);
    }
    // 2 ms is 44 samples at 22050 Hz; a shorter sound is faded over its whole length. Counting
    // back from the end, i = 0 sets the very last sample to 0.
    size_t fade = std::min(samples.size(), size_t(sampleRate / 500));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
    // Limiting comes last because the high-pass can change the peak.
    limitPeak(samples, peakLimit);
}

void removeDcLooped(std::vector<float>& samples, int sampleRate) {
    const double alpha = dcAlpha(sampleRate);
    // Starts from the last sample, as if the loop had just come round.
    double y = 0, prev = samples.empty() ? 0 : samples.back();
    for (int pass = 0; pass < 2; ++pass) {
        for (float& s : samples) {
            double in = s;
            y = alpha * (y + in - prev);
            prev = in;
            if (pass == 1) s = float(y);
        }
    }
}

}  // namespace qvaudio
