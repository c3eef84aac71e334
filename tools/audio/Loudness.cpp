/*
 * Measures loudness in three steps: the samples pass through the K-weighting filters, the squared
 * result is summed cumulatively, and window powers are read from those sums and converted to LUFS.
 * Music and effects share the first two steps and differ only in the windows: gated averages for a
 * whole piece, the single loudest window for an effect. Silence gives -120 instead of minus
 * infinity.
 */
#include "Loudness.h"

#include <algorithm>
#include <cmath>

namespace qvaudio {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Second-order filter with its coefficients already divided by a0. The last two inputs and outputs
// stay in the struct, so one instance must see the samples of one signal in order.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two K-weighting stages, designed for the given rate from their analogue prototypes.
Biquad highShelf(int rate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(kPi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad lowCut(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(kPi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    return Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The test on meanPower keeps log10 away from zero. A mean power of 1 gives -0.691 LUFS.
double toLufs(double meanPower) { return meanPower > 0 ? -0.691 + 10.0 * std::log10(meanPower) : -120.0; }

// Prefix sums of the squared weighted signal, so any window's power is one subtraction.
std::vector<double> powerSums(const std::vector<double>& w) {
    // One entry more than the signal, so sums[0] is 0 and samples a to b-1 have the power sums[b]
    // - sums[a].
    std::vector<double> sums(w.size() + 1, 0.0);
    for (size_t i = 0; i < w.size(); ++i) sums[i + 1] = sums[i] + w[i] * w[i];
    return sums;
}

}  // namespace

std::vector<double> kWeighted(const std::vector<float>& samples, int rate, bool loop) {
    Biquad shelf = highShelf(rate), cut = lowCut(rate);
    std::vector<double> out(samples.size());
    // A loop starts at pass 0, whose output is overwritten by pass 1. What survives is the filter
    // state, as left by the end of the piece.
    for (int pass = loop ? 0 : 1; pass < 2; ++pass)
        for (size_t i = 0; i < samples.size(); ++i) out[i] = cut.run(shelf.run(samples[i]));
    return out;
}

double programLoudness(const std::vector<float>& samples, int rate, bool loop) {
    const std::vector<double> sums = powerSums(kWeighted(samples, rate, loop));
    // At 48000 Hz a block is 19200 samples and the step 4800.
    const size_t block = size_t(rate) * 2 / 5, step = block / 4;
    std::vector<double> blocks;
    // A piece no longer than one block is averaged over its real length; the max avoids dividing
    // by zero when there are no samples.
    if (samples.size() <= block) {
        blocks.push_back(sums.back() / double(std::max<size_t>(samples.size(), 1)));
    } else {
        for (size_t start = 0; start + block <= samples.size(); start += step)
            blocks.push_back((sums[start + block] - sums[start]) / double(block));
    }
    auto gatedMean = [&](double floorLufs) {
        double total = 0;
        size_t count = 0;
        for (double p : blocks)
            if (toLufs(p) > floorLufs) {
                total += p;
                ++count;
            }
        return count ? total / double(count) : 0.0;
    };
    const double absolute = gatedMean(-70.0);
    // A mean of 0 means that no block was above -70 LUFS, so there is no level to set the second
    // threshold from.
    if (absolute <= 0) return -120.0;
    return toLufs(gatedMean(toLufs(absolute) - 10.0));
}

double effectLoudness(const std::vector<float>& samples, int rate) {
    const std::vector<double> sums = powerSums(kWeighted(samples, rate, false));
    const size_t window = size_t(rate) / 5;
    if (samples.size() <= window) return toLufs(sums.back() / double(window));
    double loudest = 0;
    // Starts move by 32 samples, about 0.7 ms at 48000 Hz, which costs little because each window
    // is one subtraction.
    for (size_t start = 0; start + window <= samples.size(); start += 32)
        loudest = std::max(loudest, sums[start + window] - sums[start]);
    return toLufs(loudest / double(window));
}

// Volume 50 gives about -6 dB; zero or less gives the same -120 floor as silence.
double volumeDb(int volume) { return volume > 0 ? 20.0 * std::log10(volume / 100.0) : -120.0; }

}  // namespace qvaudio
