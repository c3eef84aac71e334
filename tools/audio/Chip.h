// The chiptune synthesizer: renders a parsed score with two pulse voices, a triangle bass and a
// noise drum voice, then levels it (and, for a loop, folds the ringing tail into the start so
// the file repeats without a seam).
#pragma once
#include <vector>

#include "Score.h"

namespace qvaudio {

std::vector<float> renderScore(const Score& score, int sampleRate);

}  // namespace qvaudio
