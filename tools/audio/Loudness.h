// Loudness as a listener hears it: samples are K-weighted (a high-pass at 38 Hz and a +4 dB
// shelf above about 1.7 kHz, the broadcast loudness weighting) before their power is measured,
// so bass that small speakers hardly play counts for less than it does in a plain RMS.
// Results are in LUFS (loudness units relative to full scale; a full-scale 1 kHz sine is -3).
#pragma once
#include <vector>

namespace qvaudio {

// The K-weighted signal. For a loop the filters run over it twice and keep the second pass, so
// the start is measured as the continuation of the end.
std::vector<double> kWeighted(const std::vector<float>& samples, int rate, bool loop);

// Loudness of a whole piece of music: mean power of 400 ms blocks (75 % overlap), leaving out
// silent blocks (below -70 LUFS) and blocks more than 10 LU below the rest, as broadcast
// meters do, so long rests do not make a piece measure quiet.
double programLoudness(const std::vector<float>& samples, int rate, bool loop);

// Loudness of a sound effect: its loudest 200 ms. An effect shorter than that is averaged over
// 200 ms all the same, since very short sounds are heard as quieter.
double effectLoudness(const std::vector<float>& samples, int rate);

// 20 log10(volume / 100): the level change of playing at `volume` percent (the game's volumes).
double volumeDb(int volume);

}  // namespace qvaudio
