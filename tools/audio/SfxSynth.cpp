#include <algorithm>
#include <cmath>

#include "Sfx.h"
#include "Tone.h"

namespace qvaudio {

namespace {

const double kMaxPhaserMs = 20.0;

// Pitch and duty state that a repeat restarts.
struct PitchState {
    double octaves = 0;   // accumulated slide
    double slide = 0;     // current slide, octaves per second
    double jumpRatio = 1;
    size_t jumpsDone = 0;
    double sinceRestart = 0;
};

double envelopeAt(const SfxParams& p, double t) {
    if (t < p.attack) return t / p.attack;
    t -= p.attack;
    if (t < p.sustain) return 1.0 + p.punch * (1.0 - t / p.sustain);
    t -= p.sustain;
    if (t < p.decay) return 1.0 - t / p.decay;
    return 0.0;
}

// The phaser's delayed copy of the output so far. The delay is fractional (read between two
// samples), so a slow sweep glides instead of stepping a whole sample at a time, and it never
// goes below one sample; as the sweep carries it to either end of its range the copy fades out
// over half a millisecond rather than vanishing in one step, which would click.
double phaserCopy(const SfxParams& p, double t, const std::vector<float>& history, int sampleRate) {
    const double shortest = 1.0, longest = kMaxPhaserMs * 0.001 * sampleRate, fadeSpan = 0.0005 * sampleRate;
    const double wanted = (p.phaserDelay + p.phaserSweep * t) * 0.001 * sampleRate;
    const double weight = std::clamp(std::min(wanted - shortest, longest - wanted) / fadeSpan, 0.0, 1.0);
    if (weight <= 0) return 0.0;
    const double at = double(history.size()) - std::clamp(wanted, shortest, longest);
    const double below = std::floor(at), frac = at - below;
    auto sampleAt = [&](double i) { return i < 0 ? 0.0 : double(history[size_t(i)]); };
    return p.phaserMix * weight * (sampleAt(below) * (1.0 - frac) + (frac > 0 ? sampleAt(below + 1) * frac : 0.0));
}

}  // namespace

std::vector<float> renderSfx(const SfxParams& p, int sampleRate) {
    SfxParams params = p;
    params.attack = std::max(params.attack, 0.001);  // a hard start would click
    std::sort(params.jumps.begin(), params.jumps.end(),
              [](const PitchJump& a, const PitchJump& b) { return a.time < b.time; });

    const double dt = 1.0 / sampleRate;
    const int os = params.oversample;
    const double subRate = double(sampleRate) * os;
    const size_t total = size_t((params.attack + params.sustain + params.decay) * sampleRate) + 1;

    std::vector<float> out;
    out.reserve(total);

    PitchState pitch;
    pitch.slide = params.slide;
    double phase = 0, noiseValue = 0;
    uint32_t noiseState = params.seed;
    double lowCut = params.lowPass, highCut = params.highPass;
    double svfLow = 0, svfBand = 0, hpOut = 0, hpPrev = 0;
    std::vector<float> history;  // for the phaser

    for (size_t n = 0; n < total; ++n) {
        const double t = n * dt;
        if (params.repeat > 0 && pitch.sinceRestart >= params.repeat) {
            pitch = PitchState();
            pitch.slide = params.slide;
        }
        while (pitch.jumpsDone < params.jumps.size() && pitch.sinceRestart >= params.jumps[pitch.jumpsDone].time)
            pitch.jumpRatio *= params.jumps[pitch.jumpsDone++].ratio;

        double freq = params.freq * std::exp2(pitch.octaves) * pitch.jumpRatio;
        if (params.minFreq > 0 && freq < params.minFreq) break;
        if (params.vibratoDepth > 0)
            freq *= std::exp2(params.vibratoDepth * std::sin(2 * kPi * params.vibratoRate * t) / 12.0);
        freq = std::min(freq, subRate * 0.45);
        const double duty = std::clamp(params.duty + params.dutySweep * pitch.sinceRestart, 0.05, 0.95);

        const double lowCoef = lowCut > 0 ? std::min(1.0, 2 * std::sin(kPi * std::min(lowCut, subRate / 6) / subRate)) : 0;
        const double damping = std::max(0.1, 2.0 * (1.0 - params.resonance));
        const double highAlpha = highCut > 0 ? 1.0 / (1.0 + 2 * kPi * highCut / subRate) : 1.0;

        double sum = 0;
        for (int s = 0; s < os; ++s) {
            double before = phase;
            phase += freq / subRate;
            if (phase >= 1) phase -= std::floor(phase);
            double value;
            switch (params.wave) {
                case Wave::Square: value = pulseLevel(phase, duty); break;
                case Wave::Saw: value = 1.0 - 2.0 * phase; break;
                case Wave::Sine: value = std::sin(2 * kPi * phase); break;
                case Wave::Triangle: value = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase; break;
                default:
                    // A new random level twice per period, so the pitch colours the noise.
                    if (phase < before || (before < 0.5 && phase >= 0.5)) noiseValue = randomLevel(noiseState);
                    value = noiseValue;
                    break;
            }
            if (lowCoef > 0) {
                svfLow += lowCoef * svfBand;
                double high = value - svfLow - damping * svfBand;
                svfBand += lowCoef * high;
                value = svfLow;
            }
            if (highCut > 0) {
                hpOut = highAlpha * (hpOut + value - hpPrev);
                hpPrev = value;
                value = hpOut;
            }
            sum += value;
        }
        double sample = sum / os;

        if (params.phaserDelay > 0) {
            sample += phaserCopy(params, t, history, sampleRate);
            history.push_back(float(sample));
        }
        double level = sample * envelopeAt(params, t) * params.volume;
        // Saturation rounds off the peaks, so a noisy burst can be loud under the peak ceiling.
        if (params.drive > 0) level = std::tanh(params.drive * level) / std::tanh(params.drive);
        out.push_back(float(level));

        pitch.sinceRestart += dt;
        pitch.octaves += pitch.slide * dt;
        pitch.slide += params.deltaSlide * dt;
        if (lowCut > 0) lowCut *= std::pow(params.lowPassSweep, dt);
        if (highCut > 0) highCut *= std::pow(params.highPassSweep, dt);
    }
    finishSamples(out, sampleRate, 0.9f);
    return out;
}

}  // namespace qvaudio
