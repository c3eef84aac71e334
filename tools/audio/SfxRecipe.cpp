/*
 * Turns recipe text into the parameter set that renderSfx plays. Each line is one key followed by
 * its values: plain numeric keys go through a table holding the target field and its limits, while
 * keys that need a name, two values, a list or an integer have their own branch. Values are stored
 * as they are read, so a repeated key overwrites the earlier one, except "jump", which adds to a
 * list. The first fault ends parsing with a SourceError carrying the line number.
 */
#include "Sfx.h"

#include <functional>
#include <map>

#include "TextInput.h"

namespace qvaudio {

namespace {

Wave parseWave(const std::string& name, int line) {
    static const std::map<std::string, Wave> waves = {
        {"square", Wave::Square}, {"saw", Wave::Saw}, {"sine", Wave::Sine},
        {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
    auto it = waves.find(name);
    if (it == waves.end()) failAt(line, "unknown wave '" + name + "'");
    // failAt does not return, so the iterator is valid here.
    return it->second;
}

// One numeric key: where it goes and its allowed range.
struct NumberKey {
    double SfxParams::*field;
    double lo, hi;
};

const std::map<std::string, NumberKey>& numberKeys() {
    // Built on the first call and shared afterwards. Some limits protect the renderer: duty stays
    // below 1 because pulseLevel divides by 1 - duty, and the filter sweeps stay above 0 because
    // they are factors per second raised to a power (0.5 halves the cutoff each second).
    static const std::map<std::string, NumberKey> keys = {
        {"freq", {&SfxParams::freq, 10, 10000}},
        {"minfreq", {&SfxParams::minFreq, 0, 10000}},
        {"slide", {&SfxParams::slide, -200, 200}},
        {"dslide", {&SfxParams::deltaSlide, -2000, 2000}},
        {"duty", {&SfxParams::duty, 0.05, 0.95}},
        {"dutysweep", {&SfxParams::dutySweep, -20, 20}},
        {"repeat", {&SfxParams::repeat, 0, 5}},
        {"attack", {&SfxParams::attack, 0, 5}},
        {"sustain", {&SfxParams::sustain, 0, 5}},
        {"punch", {&SfxParams::punch, 0, 4}},
        {"decay", {&SfxParams::decay, 0, 5}},
        {"lowpass", {&SfxParams::lowPass, 0, 10000}},
        {"lowpasssweep", {&SfxParams::lowPassSweep, 0.001, 1000}},
        {"resonance", {&SfxParams::resonance, 0, 0.95}},
        {"highpass", {&SfxParams::highPass, 0, 10000}},
        {"highpasssweep", {&SfxParams::highPassSweep, 0.001, 1000}},
        {"phasersweep", {&SfxParams::phaserSweep, -100, 100}},
        {"phasermix", {&SfxParams::phaserMix, -1, 1}},
        {"phaser", {&SfxParams::phaserDelay, 0, 20}},
        {"volume", {&SfxParams::volume, 0, 1}},
        {"drive", {&SfxParams::drive, 0, 10}},
    };
    return keys;
}

}  // namespace

SfxParams parseSfxRecipe(const std::string& text) {
    SfxParams p;
    std::vector<std::string> lines = sourceLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
        int line = static_cast<int>(i) + 1;
        std::vector<std::string> w = words(lines[i]);
        if (w.empty()) continue;
        const std::string& key = w[0];
        auto expect = [&](size_t n) {
            // The key itself is w[0], so n values mean n + 1 words; "vibrato 2" has two words
            // where three are needed and fails. Each branch calls this before it indexes w.
            if (w.size() != n + 1) failAt(line, "'" + key + "' takes " + std::to_string(n) + " value(s)");
        };
        auto number = numberKeys().find(key);
        if (number != numberKeys().end()) {
            expect(1);
            p.*(number->second.field) = parseInRange(w[1], line, key.c_str(), number->second.lo, number->second.hi);
        } else if (key == "wave") {
            expect(1);
            p.wave = parseWave(w[1], line);
        } else if (key == "vibrato") {
            expect(2);
            p.vibratoDepth = parseInRange(w[1], line, "vibrato depth", 0, 24);
            p.vibratoRate = parseInRange(w[2], line, "vibrato rate", 0, 100);
        } else if (key == "jump") {
            expect(2);
            if (p.jumps.size() >= 64) failAt(line, "too many jumps");
            PitchJump j;
            j.time = parseInRange(w[1], line, "jump time", 0, 5);
            j.ratio = parseInRange(w[2], line, "jump ratio", 0.05, 20);
            p.jumps.push_back(j);
        } else if (key == "oversample") {
            expect(1);
            p.oversample = static_cast<int>(parseInRange(w[1], line, "oversample", 1, 16));
        } else if (key == "seed") {
            expect(1);
            // The noise generator would stay at 0 forever if started there, hence the lower limit
            // of 1; the upper one is the largest 32-bit value. A fraction is cut off, so 7.9 gives
            // 7.
            p.seed = static_cast<uint32_t>(parseInRange(w[1], line, "seed", 1, 4294967295.0));
        } else {
            failAt(line, "unknown key '" + key + "'");
        }
    }
    // Each of the three may be 0 alone, so only the sum can be checked, and only after the last
    // line.
    if (p.attack + p.sustain + p.decay <= 0) failAt(static_cast<int>(lines.size()), "the effect has no length");
    return p;
}

}  // namespace qvaudio
