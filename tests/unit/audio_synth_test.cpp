// The audio tool's own parts: the phaser stays smooth while its delay sweeps, the score check
// finds a bass or second-voice note a semitone from a held lead note, and the loudness measure reads the known
// level of a sine. Also: the title, the first area and the credits each have their own bass
// figures and drum bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Loudness.h"
#include "Score.h"
#include "ScoreCheck.h"
#include "Sfx.h"
#include "TextInput.h"

namespace {

const int kRate = 22050;

// The largest first and second differences in the steady middle of a sine effect, as a share of
// its peak there: a dropped copy shows as a jump in the first, a delay that steps a whole sample
// at a time as a kink in the second.
struct Roughness {
    double step = 0, kink = 0;
};

Roughness roughnessOf(const std::string& recipe) {
    std::vector<float> x = qvaudio::renderSfx(qvaudio::parseSfxRecipe(recipe), kRate);
    Roughness r;
    double peak = 0;
    const size_t from = kRate / 10, to = std::min(x.size(), size_t(kRate) * 9 / 10);
    for (size_t i = from; i < to; ++i) {
        peak = std::max(peak, double(std::fabs(x[i])));
        r.step = std::max(r.step, double(std::fabs(x[i] - x[i - 1])));
        r.kink = std::max(r.kink, double(std::fabs(x[i] - 2 * x[i - 1] + x[i - 2])));
    }
    r.step /= peak;
    r.kink /= peak;
    return r;
}

const char* const kSine = "wave sine\nfreq 200\nattack 0.05\nsustain 0.9\ndecay 0.05\noversample 1\n";

TEST(Phaser, SweepsThroughItsEndsAndSlowlyWithoutClicksOrSteps) {
    const Roughness dry = roughnessOf(kSine);
    const struct {
        const char* what;
        const char* phaser;
    } sweeps[] = {
        {"down through zero (reached at 0.3 s) and on", "phaser 3\nphasersweep -10\nphasermix 0.5\n"},
        {"slowly, about one sample every 45 ms", "phaser 4\nphasersweep 1\nphasermix 0.5\n"},
        {"up to the top of the range (20 ms) and on", "phaser 17\nphasersweep 10\nphasermix 0.5\n"},
    };
    for (const auto& sweep : sweeps) {
        const Roughness r = roughnessOf(std::string(kSine) + sweep.phaser);
        EXPECT_LT(r.step, 1.5 * dry.step) << "a click when the delay sweeps " << sweep.what;
        EXPECT_LT(r.kink, 3 * dry.kink) << "steps when the delay sweeps " << sweep.what;
    }
}

qvaudio::Score score(const std::string& lead, const std::string& other, char voice) {
    return qvaudio::parseScore("tempo 120\n1: " + lead + "\n" + voice + ": " + other + "\n");
}

TEST(ClashCheck, FlagsASemitoneAgainstAHeldLeadNoteOnly) {
    struct Case {
        const char* lead;
        const char* other;
        char voice;
        size_t clashes;
    } cases[] = {
        {"o5 c+2 e2", "o2 c2 a2", '3', 1},          // C under C#: a minor ninth
        {"o5 b2 a2", "o3 c2 f2", '3', 1},           // C under B: a major seventh
        {"o5 e2 g2", "o2 c2 c2", '3', 0},           // chord tones
        {"o5 c+16 d16 e8 e4 g2", "o2 c1", '3', 0},  // a quick passing C# is no held note
        {"o5 r4 c+4 r2", "o2 c4 r4 c2", '3', 0},    // the bass rests under the held note
        {"o5 x0,4,7 c+2 e2", "o2 c1", '3', 0},      // an arpeggio lead is a chord, not a held note
        {"o5 c+1", "o2 l8 c c c c e e e e", '3', 1},  // one clash for the repeated bass note
        {"o5 f2 e2", "o4 e2 c2", '2', 1},           // second voice E against lead F
        {"o5 e2 g2", "o4 x0,4,7 c1", '2', 0},       // a C chord under E and G
        {"o5 c2 c+2", "o4 x0,4,7 c1", '2', 1},      // C# against the chord's C
    };
    for (const Case& c : cases) {
        qvaudio::Score s = score(c.lead, c.other, c.voice);
        const qvaudio::Voice voice = c.voice == '3' ? qvaudio::Triangle : qvaudio::Pulse2;
        EXPECT_EQ(qvaudio::findClashes(s, voice).size(), c.clashes) << c.lead << " / " << c.other;
    }
    qvaudio::Score s = score("o4 e1 | c+1", "o2 e1 | c1", '3');
    ASSERT_EQ(qvaudio::findClashes(s, qvaudio::Triangle).size(), 1u);
    EXPECT_EQ(qvaudio::describeClash(s, qvaudio::findClashes(s, qvaudio::Triangle)[0]), "bar 2 beat 1: bass C2 under lead C#4");
}

TEST(Loudness, ReadsTheReferenceLevelsOfASine) {
    auto sine = [](double freq, double amplitude, double seconds) {
        std::vector<float> x(size_t(seconds * kRate));
        for (size_t i = 0; i < x.size(); ++i) x[i] = float(amplitude * std::sin(2 * 3.14159265358979 * freq * double(i) / kRate));
        return x;
    };
    // A full-scale 1 kHz sine reads -3 LUFS; the weighting counts deep bass for less.
    EXPECT_NEAR(qvaudio::programLoudness(sine(1000, 1.0, 2), kRate, false), -3.0, 0.3);
    EXPECT_LT(qvaudio::programLoudness(sine(30, 1.0, 2), kRate, false), -6.0);
    // Long silence does not drag the programme down; a short effect is heard by its loudest part.
    std::vector<float> gap = sine(1000, 0.5, 2);
    gap.insert(gap.end(), size_t(kRate) * 4, 0.0f);
    EXPECT_NEAR(qvaudio::programLoudness(gap, kRate, false), -9.0, 0.5);
    std::vector<float> blip = sine(1000, 0.5, 0.2);
    blip.insert(blip.end(), size_t(kRate), 0.0f);
    EXPECT_NEAR(qvaudio::effectLoudness(blip, kRate), -9.0, 0.5);
    EXPECT_NEAR(qvaudio::effectLoudness(sine(1000, 0.5, 0.05), kRate), -15.0, 0.5);  // a quarter of 200 ms
    EXPECT_NEAR(qvaudio::volumeDb(24), -12.4, 0.1);
}

// Every bar of one voice as a figure: where each note starts in the bar, how long it is, and its
// pitch (or drum) relative to the bar's first note, so a figure moved to another chord is the
// same figure.
std::set<std::vector<std::tuple<long, long, int>>> barFigures(const qvaudio::Score& score, qvaudio::Voice voice) {
    const long bar = score.beatsPerBar * qvaudio::kTicksPerWhole / 4;
    std::map<long, std::vector<std::tuple<long, long, int>>> bars;
    std::map<long, int> firstPitch;
    for (const qvaudio::Note& n : score.notes) {
        if (n.voice != voice) continue;
        const long index = n.start / bar;
        const int pitch = voice == qvaudio::Noise ? int(n.drum) : n.pitch;
        if (!firstPitch.count(index)) firstPitch[index] = pitch;
        bars[index].emplace_back(n.start % bar, n.length, voice == qvaudio::Noise ? pitch : pitch - firstPitch[index]);
    }
    std::set<std::vector<std::tuple<long, long, int>>> figures;
    for (auto& entry : bars) figures.insert(entry.second);
    return figures;
}

TEST(Scores, TitleFirstAreaAndCreditsShareNoBassFigureOrDrumBar) {
    const char* const names[] = {"bgm_title", "bgm_another", "bgm_credits"};
    std::vector<qvaudio::Score> scores;
    for (const char* name : names)
        scores.push_back(qvaudio::parseScore(qvaudio::readTextFile(std::string(QV_SOURCE_DIR) + "/assets/music/" + name + ".mml")));
    for (qvaudio::Voice voice : {qvaudio::Triangle, qvaudio::Noise}) {
        for (size_t a = 0; a < scores.size(); ++a) {
            for (size_t b = a + 1; b < scores.size(); ++b) {
                const auto first = barFigures(scores[a], voice), second = barFigures(scores[b], voice);
                size_t shared = 0;
                for (const auto& figure : first) shared += second.count(figure);
                EXPECT_EQ(shared, 0u) << names[a] << " and " << names[b] << (voice == qvaudio::Noise ? " share drum bars" : " share bass figures");
            }
        }
    }
}

}  // namespace
