// qv_audio: turns an effect recipe into a WAV file or a score into an OGG file.
//   qv_audio sfx RECIPE OUT.wav
//   qv_audio music SCORE OUT.ogg
//   qv_audio measure FILE...    length and loudness of rendered files (effects: loudest 200 ms,
//                               music: gated programme loudness), one line each
//   qv_audio check SCORE...     lists bass and second-voice notes a semitone from a held lead
//                               note; fails on any
// The output is written next to OUT first and renamed into place once complete.
#include <SFML/Audio/InputSoundFile.hpp>
#include <SFML/Audio/OutputSoundFile.hpp>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Chip.h"
#include "Loudness.h"
#include "ScoreCheck.h"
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

int measure(int count, char** paths) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        sf::InputSoundFile file;
        std::vector<sf::Int16> pcm;
        if (file.openFromFile(paths[i])) {
            pcm.resize(size_t(file.getSampleCount()));
            pcm.resize(size_t(file.read(pcm.data(), pcm.size())));
        }
        if (pcm.empty() || file.getChannelCount() != 1) {
            std::fprintf(stderr, "qv_audio: cannot read %s as mono audio\n", paths[i]);
            status = 1;
            continue;
        }
        std::vector<float> samples(pcm.size());
        for (size_t n = 0; n < pcm.size(); ++n) samples[n] = pcm[n] / 32768.0f;
        const int rate = int(file.getSampleRate());
        const bool music = extensionOf(paths[i]) == ".ogg";
        const double lufs = music ? qvaudio::programLoudness(samples, rate, false) : qvaudio::effectLoudness(samples, rate);
        std::printf("%s %.2f s %.1f LUFS\n", paths[i], double(samples.size()) / rate, lufs);
    }
    return status;
}

int check(int count, char** paths) {
    int status = 0;
    for (int i = 0; i < count; ++i) {
        try {
            const qvaudio::Score score = qvaudio::parseScore(qvaudio::readTextFile(paths[i]));
            for (qvaudio::Voice voice : {qvaudio::Triangle, qvaudio::Pulse2}) {
                for (const qvaudio::Clash& clash : qvaudio::findClashes(score, voice)) {
                    std::printf("%s: %s\n", paths[i], qvaudio::describeClash(score, clash).c_str());
                    status = 1;
                }
            }
        } catch (const qvaudio::SourceError& e) {
            std::fprintf(stderr, "%s: %s\n", paths[i], e.what());
            status = 1;
        }
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "measure") return measure(argc - 2, argv + 2);
    if (argc >= 3 && std::string(argv[1]) == "check") return check(argc - 2, argv + 2);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s sfx RECIPE OUT.wav | music SCORE OUT.ogg | measure FILE... | check SCORE...\n", argv[0]);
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
