// Every sound effect and music track the game loads: it decodes, lasts as long as its use needs,
// and is clean (no clipping, no DC offset, not silent, no click where it starts, ends or loops).
#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace {

enum class Kind { Effect, Loop, Once };

struct AudioCase {
    const char* file;
    double minSeconds, maxSeconds;
    Kind kind;
};

const AudioCase kAudio[] = {
    {"sfx_jump.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_jump_upgrade.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_shoot.wav", 0.05, 0.4, Kind::Effect},
    {"sfx_shoot_upgrade.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_switch_on.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_switch_off.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_pop.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_hurt.wav", 0.05, 0.5, Kind::Effect},
    {"sfx_speed_up.wav", 0.1, 0.8, Kind::Effect},
    {"sfx_speed_down.wav", 0.1, 0.8, Kind::Effect},
    {"sfx_block_break.wav", 0.1, 0.6, Kind::Effect},
    {"sfx_portal.wav", 0.2, 1.5, Kind::Effect},
    {"sfx_powerup.wav", 1.34, 2.0, Kind::Effect},
    {"sfx_save.wav", 0.2, 1.5, Kind::Effect},
    {"sfx_slugboss_shoot.wav", 0.1, 0.8, Kind::Effect},
    {"sfx_eyeboss_shoot.wav", 0.03, 0.2, Kind::Effect},  // fired every 5 frames
    {"sfx_knightboss_shoot.wav", 0.3, 2.0, Kind::Effect},
    {"sfx_ghostboss_shoot.wav", 0.2, 1.5, Kind::Effect},
    {"sfx_boss_die.wav", 0.5, 3.0, Kind::Effect},
    {"sfx_story_explode.wav", 0.5, 3.0, Kind::Effect},
    {"sfx_story_laser.wav", 0.1, 1.0, Kind::Effect},
    {"sfx_story_fly.wav", 0.3, 2.0, Kind::Effect},
    {"sfx_story_throw.wav", 0.1, 0.8, Kind::Effect},

    {"bgm_another.ogg", 60, 120, Kind::Loop},
    {"bgm_magma.ogg", 60, 120, Kind::Loop},
    {"bgm_jungle.ogg", 60, 120, Kind::Loop},
    {"bgm_egypt.ogg", 60, 120, Kind::Loop},
    {"bgm_crap.ogg", 60, 120, Kind::Loop},
    {"bgm_slimey.ogg", 60, 120, Kind::Loop},
    {"bgm_stuff.ogg", 60, 120, Kind::Loop},
    {"bgm_desert.ogg", 60, 120, Kind::Loop},
    {"bgm_water.ogg", 60, 120, Kind::Loop},
    {"bgm_ruins.ogg", 60, 120, Kind::Loop},
    {"bgm_thing.ogg", 60, 120, Kind::Loop},
    {"bgm_moar.ogg", 60, 120, Kind::Loop},
    {"bgm_special.ogg", 60, 120, Kind::Loop},
    {"bgm_255.ogg", 60, 120, Kind::Loop},
    {"bgm_boss.ogg", 60, 120, Kind::Loop},
    {"bgm_boss2.ogg", 60, 120, Kind::Loop},
    {"bgm_credits.ogg", 60, 120, Kind::Loop},
    {"bgm_ingest.ogg", 22, 60, Kind::Loop},  // the ending's first page lasts at least 21 s
    // The startup screen starts its jingle at frame 15 and leaves at frame 115.
    {"bgm_startup.ogg", 2.0, 3.3, Kind::Once},
    {"bgm_title.ogg", 12, 20, Kind::Once},
    // The story stops the ship music after 4 s, so it must last at least that long.
    {"bgm_story_ship.ogg", 4.0, 8.0, Kind::Once},
};

struct Decoded {
    bool ok = false;
    unsigned channels = 0, rate = 0;
    double seconds = 0;
    long long milliseconds = 0;
    std::vector<double> samples;  // -1 .. 1
};

Decoded decode(const std::string& path) {
    Decoded d;
    sf::InputSoundFile file;
    if (!file.openFromFile(path)) return d;
    d.channels = file.getChannelCount();
    d.rate = file.getSampleRate();
    d.seconds = file.getDuration().asSeconds();
    d.milliseconds = file.getDuration().asMilliseconds();
    std::vector<sf::Int16> pcm(size_t(file.getSampleCount()));
    d.ok = file.read(pcm.data(), pcm.size()) == pcm.size() && !pcm.empty();
    for (sf::Int16 s : pcm) d.samples.push_back(s / 32768.0);
    return d;
}

std::string resource(const std::string& name) { return std::string(QV_BUILD_RESOURCES) + "/" + name; }

// Jumping from the last sample back to the first must look like the music's own steps around the
// seam (20 ms on either side), or the loop clicks.
bool loopSeamIsSmooth(const std::vector<double>& x) {
    const size_t window = 441;
    if (x.size() < 2 * window + 2) return false;
    double local = 0;
    for (size_t i = 1; i <= window; ++i)
        local = std::max({local, std::fabs(x[i] - x[i - 1]), std::fabs(x[x.size() - i] - x[x.size() - i - 1])});
    return std::fabs(x.front() - x.back()) <= 1.5 * local + 0.01;
}

// The seam check itself: a whole number of sine periods loops cleanly; the same tone cut off in
// mid-swing, or ending in silence after starting loud, clicks.
TEST(LoopSeam, TellsAContinuousLoopFromAClick) {
    auto tone = [](size_t n, double periods, double phase) {
        std::vector<double> x(n);
        for (size_t i = 0; i < n; ++i) x[i] = 0.3 * std::cos(2 * 3.14159265358979 * periods * double(i) / double(n) + phase);
        return x;
    };
    EXPECT_TRUE(loopSeamIsSmooth(tone(22050, 110, 0)));
    EXPECT_FALSE(loopSeamIsSmooth(tone(22050, 110.25, 0)));
    std::vector<double> silentEnd = tone(22050, 110, 0);
    std::fill(silentEnd.end() - 2000, silentEnd.end(), 0.0);
    EXPECT_FALSE(loopSeamIsSmooth(silentEnd));
}

class AudioAsset : public ::testing::TestWithParam<AudioCase> {};

TEST_P(AudioAsset, DecodesWithItsLengthAndCleanLevels) {
    const AudioCase& c = GetParam();
    Decoded d = decode(resource(c.file));
    ASSERT_TRUE(d.ok) << c.file << " is missing or does not decode";
    EXPECT_EQ(d.channels, 1u);
    EXPECT_EQ(d.rate, 22050u);
    EXPECT_GE(d.seconds, c.minSeconds);
    EXPECT_LE(d.seconds, c.maxSeconds);

    double sum = 0, squares = 0, peak = 0;
    for (size_t i = 0; i < d.samples.size(); ++i) {
        double s = d.samples[i];
        sum += s;
        squares += s * s;
        peak = std::max(peak, std::fabs(s));
    }
    const double n = double(d.samples.size());
    const double rmsDb = 20 * std::log10(std::sqrt(squares / n) + 1e-12);
    EXPECT_LT(peak, 0.98) << "clipped";
    EXPECT_LT(std::fabs(sum / n), 0.005) << "DC offset";
    EXPECT_GT(rmsDb, -30.0) << "too quiet";
    EXPECT_LT(rmsDb, -6.0) << "too loud";

    if (c.kind == Kind::Loop) {
        EXPECT_TRUE(loopSeamIsSmooth(d.samples)) << "the loop seam clicks";
    } else {
        EXPECT_LT(std::fabs(d.samples.front()), 0.02) << "starts with a click";
        EXPECT_LT(std::fabs(d.samples.back()), 0.02) << "stops with a click";
    }
}

INSTANTIATE_TEST_SUITE_P(AllSounds, AudioAsset, ::testing::ValuesIn(kAudio),
                         [](const ::testing::TestParamInfo<AudioCase>& info) {
                             std::string name = info.param.file;
                             std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum((unsigned char)ch); }, '_');
                             return name;
                         });

// The level screen pauses for the powerup sound's length: ms / 1000 * 30 frames, cut to an
// integer. The fanfare must give a pause of 40 to 60 frames.
TEST(PowerupSound, LengthGivesAPauseOf40To60Frames) {
    Decoded d = decode(resource("sfx_powerup.wav"));
    ASSERT_TRUE(d.ok);
    int frames = int(d.milliseconds / 1000.0f * 30);
    EXPECT_GE(frames, 40);
    EXPECT_LE(frames, 60);
}

}  // namespace
