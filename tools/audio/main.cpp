// qv_audio: turns an effect recipe into a WAV file or a score into an OGG file.
//   qv_audio sfx RECIPE OUT.wav
//   qv_audio music SCORE OUT.ogg
// The output is written next to OUT first and renamed into place once complete.
#include <SFML/Audio/OutputSoundFile.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Chip.h"
#include "Sfx.h"
#include "TextInput.h"

namespace {

const int kSampleRate = 22050;

std::string extensionOf(const std::string& path) {
    size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

bool writeSamples(const std::string& path, const std::vector<float>& samples) {
    std::vector<sf::Int16> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = samples[i] < -1.0f ? -1.0f : samples[i] > 1.0f ? 1.0f : samples[i];
        pcm[i] = sf::Int16(std::lround(s * 32767.0f));
    }
    // The temporary keeps the real extension, which selects the encoder.
    std::string temp = path.substr(0, path.size() - extensionOf(path).size()) + ".part" + extensionOf(path);
    // The OGG writer takes its stream serial number from rand(): a fixed seed makes the file
    // the same on every run.
    std::srand(1);
    {
        sf::OutputSoundFile file;
        if (!file.openFromFile(temp, kSampleRate, 1)) return false;
        file.write(pcm.data(), pcm.size());
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s sfx RECIPE OUT.wav | music SCORE OUT.ogg\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1], source = argv[2], output = argv[3];
    try {
        std::vector<float> samples;
        if (kind == "sfx" && extensionOf(output) == ".wav") {
            samples = qvaudio::renderSfx(qvaudio::parseSfxRecipe(qvaudio::readTextFile(source)), kSampleRate);
        } else if (kind == "music" && extensionOf(output) == ".ogg") {
            samples = qvaudio::renderScore(qvaudio::parseScore(qvaudio::readTextFile(source)), kSampleRate);
        } else {
            std::fprintf(stderr, "qv_audio: 'sfx' writes .wav and 'music' writes .ogg\n");
            return 2;
        }
        if (!writeSamples(output, samples)) {
            std::fprintf(stderr, "qv_audio: cannot write %s\n", output.c_str());
            return 1;
        }
    } catch (const qvaudio::SourceError& e) {
        std::fprintf(stderr, "%s: %s\n", source.c_str(), e.what());
        return 1;
    }
    return 0;
}
