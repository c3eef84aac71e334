// Feeds arbitrary text to the effect recipe and score readers of the audio tool: either is
// accepted or rejected with a SourceError, never a crash, a hang or an unbounded result. The
// first byte picks the reader. Accepted scores also render their first notes, so the synthesizer
// sees the odd values the reader lets through.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Chip.h"
#include "Score.h"
#include "Sfx.h"
#include "TextInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        if (data[0] & 1) {
            qvaudio::SfxParams p = qvaudio::parseSfxRecipe(text);
            p.attack = std::min(p.attack, 0.01);  // keep each run short: the length is not what is tested
            p.sustain = std::min(p.sustain, 0.01);
            p.decay = std::min(p.decay, 0.01);
            qvaudio::renderSfx(p, 22050);
        } else {
            qvaudio::Score score = qvaudio::parseScore(text);
            if (score.notes.size() > 200000) std::abort();
            score.notes.resize(std::min<size_t>(score.notes.size(), 8));
            for (qvaudio::Note& n : score.notes) n.length = std::min(n.length, qvaudio::kTicksPerWhole);
            score.tempo = 300;
            score.totalTicks = std::min(score.totalTicks, 4 * qvaudio::kTicksPerWhole);
            for (qvaudio::Note& n : score.notes) n.start %= score.totalTicks;
            qvaudio::renderScore(score, 22050);
        }
    } catch (const qvaudio::SourceError&) {
    }
    return 0;
}
