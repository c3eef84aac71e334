#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Chip.h"
#include "Loudness.h"
#include "Tone.h"

namespace qvaudio {

namespace {


// Mix level of each voice.
const double kVoiceGain[VoiceCount] = {0.40, 0.30, 0.24, 0.28};

// Loudness every piece is brought to (K-weighted, gated; see Loudness.h), before its own gain,
// and the peak ceiling that leaves room for the lossy encoder's overshoot. -20 LUFS leaves the
// effects, which the game plays at a quarter of full volume, room to sit above the music.
const double kTargetLufs = -20.0;
const float kPeakLimit = 0.85f;

// Arpeggio steps advance 30 times a second, as a music driver on a 60 Hz tick would at 2 ticks.
const double kArpeggioRate = 30;
const size_t kVibratoStride = 8;

// Softens the step at a pulse edge (polynomial band-limited step), which removes most aliasing.
double polyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double bandLimitedPulse(double phase, double inc, double duty) {
    double naive = phase < duty ? 1.0 : -1.0;
    naive += polyBlep(phase, inc);
    double shifted = phase - duty;
    if (shifted < 0) shifted += 1.0;
    naive -= polyBlep(shifted, inc);
    return 0.5 * (naive - (2 * duty - 1));  // zero mean
}

double envelopeLevel(const Envelope& env, double t, double gateEnd) {
    const double attack = std::max(env.attackMs, 2.0) / 1000.0;
    const double release = std::max(env.releaseMs, 3.0) / 1000.0;
    auto held = [&](double time) {
        if (time < attack) return time / attack;
        time -= attack;
        double decay = env.decayMs / 1000.0;
        if (decay > 0 && time < decay) return 1.0 - (1.0 - env.sustain) * (time / decay);
        return decay > 0 ? env.sustain : 1.0;
    };
    if (t < gateEnd) return held(t);
    double after = t - gateEnd;
    if (after >= release) return 0.0;
    return held(gateEnd) * (1.0 - after / release);
}

// Renders one pulse or triangle note, handing each sample (index from the note's start) to
// `place`, which adds it into the mix.
template <typename Place>
void renderTone(const Note& n, double seconds, int rate, Place place) {
    const double gateEnd = std::max(seconds * n.gate, 0.004);
    const double end = gateEnd + std::max(n.env.releaseMs, 3.0) / 1000.0;
    const size_t count = size_t(end * rate);
    const double base = 440.0 * std::exp2((n.pitch - 69) / 12.0);
    const double gain = kVoiceGain[n.voice] * n.volume;
    double phase = n.voice == Triangle ? 0.25 : 0.0;  // the triangle starts at its zero crossing
    std::vector<double> steps;  // frequency ratio of each arpeggio step
    for (int offset : n.arpeggio) steps.push_back(std::exp2(offset / 12.0));
    // The vibrato is slow (at most 30 Hz), so its pitch factor is worked out every
    // kVibratoStride samples; the phase still advances every sample, so nothing clicks.
    double vibrato = 1.0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double freq = base;
        if (!steps.empty()) freq *= steps[size_t(t * kArpeggioRate) % steps.size()];
        if (n.vibratoCents > 0 && i % kVibratoStride == 0)
            vibrato = t * 1000 > n.vibratoDelayMs
                          ? std::exp2(n.vibratoCents / 1200.0 * std::sin(2 * kPi * n.vibratoRate * (t - n.vibratoDelayMs / 1000)))
                          : 1.0;
        freq *= vibrato;
        double inc = std::min(freq / rate, 0.45);
        double value = n.voice == Triangle ? (phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase)
                                           : bandLimitedPulse(phase, inc, n.duty);
        place(i, float(value * gain * envelopeLevel(n.env, t, gateEnd)));
        phase += inc;
        if (phase >= 1) phase -= 1;
    }
}

// 15-bit shift register noise: feedback from bit 0 xor bit 1 (long, hissy) or bit 6 (short,
// metallic); the output is high while bit 0 is clear.
struct Lfsr {
    uint16_t reg = 1;
    bool shortMode = false;
    double level() const { return (reg & 1) ? -1.0 : 1.0; }
    void clock() {
        uint16_t feedback = (reg ^ (reg >> (shortMode ? 6 : 1))) & 1;
        reg = uint16_t((reg >> 1) | (feedback << 14));
    }
};

// How each drum is built: a pitched body that falls from `toneStart` to `toneEnd` Hz and a noise
// part, each with its own exponential decay (time constants in seconds).
struct DrumShape {
    double length;
    double toneStart, toneEnd, toneFall, toneDecay, toneLevel;
    double noiseClock, noiseDecay, noiseLevel;
    bool metallic, bright;
};

const DrumShape& shapeOf(Drum d) {
    static const DrumShape shapes[] = {
        /* Kick    */ {0.22, 170, 48, 0.035, 0.075, 1.0, 9000, 0.004, 0.35, false, false},
        /* Snare   */ {0.22, 200, 160, 0.05, 0.035, 0.45, 28000, 0.055, 0.75, false, false},
        /* Hat     */ {0.06, 0, 0, 1, 1, 0, 90000, 0.012, 0.45, true, true},
        /* OpenHat */ {0.30, 0, 0, 1, 1, 0, 90000, 0.08, 0.4, true, true},
        /* Tom     */ {0.28, 230, 120, 0.09, 0.10, 0.9, 12000, 0.01, 0.2, false, false},
        /* LowTom  */ {0.32, 140, 75, 0.10, 0.12, 1.0, 9000, 0.01, 0.2, false, false},
        /* Crash   */ {1.10, 0, 0, 1, 1, 0, 60000, 0.35, 0.55, false, true},
    };
    return shapes[int(d)];
}

template <typename Place>
void renderDrum(const Note& n, int rate, Place place) {
    const DrumShape& s = shapeOf(n.drum);
    const size_t count = size_t(s.length * rate);
    const double gain = kVoiceGain[Noise] * n.volume;
    Lfsr lfsr;
    lfsr.shortMode = s.metallic;
    double clockAcc = 0, phase = 0, prevNoise = 0;
    for (size_t i = 0; i < count; ++i) {
        double t = double(i) / rate;
        double value = 0;
        if (s.toneLevel > 0) {
            double freq = s.toneEnd + (s.toneStart - s.toneEnd) * std::exp(-t / s.toneFall);
            phase += freq / rate;
            phase -= std::floor(phase);
            value += s.toneLevel * std::exp(-t / s.toneDecay) * std::sin(2 * kPi * phase);
        }
        clockAcc += s.noiseClock / rate;
        while (clockAcc >= 1) {
            lfsr.clock();
            clockAcc -= 1;
        }
        double noise = lfsr.level();
        if (s.bright) {  // a first difference tilts the noise towards the highs
            double d = 0.5 * (noise - prevNoise);
            prevNoise = noise;
            noise = d;
        }
        value += s.noiseLevel * std::exp(-t / s.noiseDecay) * noise;
        double fade = i + 64 > count ? double(count - i) / 64.0 : 1.0;  // ends exactly at zero
        if (i < 22) fade *= i / 22.0;                                     // and starts without a click
        place(i, float(value * gain * fade));
    }
}

}  // namespace

std::vector<float> renderScore(const Score& score, int rate) {
    const double spt = score.secondsPerTick();
    const size_t loopLength = size_t(std::llround(score.totalTicks * spt * rate));
    std::vector<float> mix(loopLength, 0.0f);

    for (const Note& n : score.notes) {
        const size_t first = size_t(std::llround(n.start * spt * rate));
        auto place = [&](size_t i, float v) {
            size_t at = first + i;
            if (score.loop) {
                while (at >= loopLength) at -= loopLength;  // a note ringing past the end wraps
                mix[at] += v;
            } else {
                if (at >= mix.size()) mix.resize(at + 1, 0.0f);
                mix[at] += v;
            }
        };
        if (n.voice == Noise) renderDrum(n, rate, place);
        else renderTone(n, n.length * spt, rate, place);
    }

    if (score.loop) removeDcLooped(mix, rate);
    const double lufs = programLoudness(mix, rate, score.loop);
    if (lufs > -100) {
        const double factor = std::pow(10.0, (kTargetLufs + score.gainDb - lufs) / 20.0);
        for (float& s : mix) s = float(s * factor);
    }
    if (score.loop) limitPeak(mix, kPeakLimit);
    else finishSamples(mix, rate, kPeakLimit);
    return mix;
}

}  // namespace qvaudio
