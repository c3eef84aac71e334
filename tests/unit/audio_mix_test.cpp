// The mix as the game plays it: every effect's loudness at the volume the level screen (or the
// story) gives it, set against the music, and every track's loudness against the others. Both
// use the K-weighted loudness of tools/audio, which counts bass as small speakers play it.
#include <SFML/Audio/InputSoundFile.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Loudness.h"
#include "gameplay/LevelResources.h"
#include "media/BufferedSound.h"
#include "platform/OSX.h"

namespace {

std::vector<float> decodeResource(const std::string& name, int& rate) {
    sf::InputSoundFile file;
    std::vector<float> samples;
    if (!file.openFromFile(std::string(QV_RESOURCE_DIR) + "/" + name)) return samples;
    std::vector<sf::Int16> pcm(size_t(file.getSampleCount()));
    pcm.resize(size_t(file.read(pcm.data(), pcm.size())));
    for (sf::Int16 s : pcm) samples.push_back(s / 32768.0f);
    rate = int(file.getSampleRate());
    return samples;
}

const char* const kAreaLoops[] = {"bgm_another", "bgm_magma", "bgm_jungle", "bgm_egypt", "bgm_crap",
                                  "bgm_slimey", "bgm_stuff", "bgm_desert", "bgm_water", "bgm_ruins",
                                  "bgm_thing", "bgm_moar", "bgm_special", "bgm_boss", "bgm_boss2",
                                  "bgm_credits", "bgm_255"};

// The median loudness of the level's tracks, which play at full volume.
double musicLoudness() {
    std::vector<double> levels;
    for (const char* track : kAreaLoops) {
        int rate = 0;
        std::vector<float> samples = decodeResource(std::string(track) + ".ogg", rate);
        if (!samples.empty()) levels.push_back(qvaudio::programLoudness(samples, rate, true));
    }
    if (levels.empty()) return 0;
    std::sort(levels.begin(), levels.end());
    return levels[levels.size() / 2];
}

TEST(Mix, TracksAreLevelledOnWeightedLoudness) {
    const double median = musicLoudness();
    for (const char* track : kAreaLoops) {
        int rate = 0;
        std::vector<float> samples = decodeResource(std::string(track) + ".ogg", rate);
        ASSERT_FALSE(samples.empty()) << track;
        EXPECT_NEAR(qvaudio::programLoudness(samples, rate, true), median, 1.5) << track;
    }
}

// Where an effect sits against the music: frequent small sounds (steps, rapid fire) under it,
// most effects in one band around it, and the few that must cut through (being hurt, a powerup,
// saving, a boss destroyed) a little above.
enum class Role { Under, Even, Above };

struct Band {
    double low, high;  // dB against the music
};

Band bandOf(Role role) {
    switch (role) {
        case Role::Under: return {-7, -1};
        case Role::Even: return {-2, 4};
        default: return {2, 8};
    }
}

struct Effect {
    const char* file;
    int volume;
    Role role;
};

// The level's effects at the volumes loadLevelSounds gives them; `powerup` is its own field.
std::vector<Effect> levelEffects(BufferedSound* powerup) {
    struct Entry {
        BufferedSound* sound;
        const char* file;
        Role role;
    } entries[] = {
        {sndJump, "sfx_jump.wav", Role::Under},
        {sndJumpUpgrade, "sfx_jump_upgrade.wav", Role::Under},
        {sndShoot, "sfx_shoot.wav", Role::Even},
        {sndShootUpgrade, "sfx_shoot_upgrade.wav", Role::Even},
        {sndSwitchOn, "sfx_switch_on.wav", Role::Even},
        {sndSwitchOff, "sfx_switch_off.wav", Role::Even},
        {sndPop, "sfx_pop.wav", Role::Even},
        {sndPlayerHurt, "sfx_hurt.wav", Role::Above},
        {sndSpeedUp, "sfx_speed_up.wav", Role::Even},
        {sndSpeedDown, "sfx_speed_down.wav", Role::Even},
        {sndBlockBreak, "sfx_block_break.wav", Role::Even},
        {sndPortal, "sfx_portal.wav", Role::Even},
        {powerup, "sfx_powerup.wav", Role::Above},
        {sndSave, "sfx_save.wav", Role::Above},
        {sndSlugBossShoot, "sfx_slugboss_shoot.wav", Role::Even},
        {sndEyeBossShoot, "sfx_eyeboss_shoot.wav", Role::Under},  // fired every 5 frames
        {sndKnightBossShoot, "sfx_knightboss_shoot.wav", Role::Even},
        {sndBossDie, "sfx_boss_die.wav", Role::Above},
    };
    std::vector<Effect> effects;
    for (const Entry& e : entries) effects.push_back({e.file, e.sound ? e.sound->getVolume() : -1, e.role});
    // The ghost boss raises its cue to full volume before each lunge, the only time it plays.
    effects.push_back({"sfx_ghostboss_shoot.wav", 100, Role::Even});
    // The story plays its effects at the default volume.
    for (const char* story : {"sfx_story_explode.wav", "sfx_story_laser.wav", "sfx_story_fly.wav", "sfx_story_throw.wav"})
        effects.push_back({story, BufferedSound().getVolume(), Role::Even});
    return effects;
}

double inGameLoudness(const Effect& e) {
    int rate = 0;
    std::vector<float> samples = decodeResource(e.file, rate);
    if (samples.empty()) return -120;
    return qvaudio::effectLoudness(samples, rate) + qvaudio::volumeDb(e.volume);
}

TEST(Mix, EveryEffectSitsInItsBandAgainstTheMusic) {
    setResourceFolderOverride(QV_RESOURCE_DIR);
    BufferedSound* powerup = nullptr;
    loadLevelSounds(powerup);
    const double music = musicLoudness();
    double shoot = 0, shootUpgrade = 0;
    for (const Effect& e : levelEffects(powerup)) {
        ASSERT_GT(e.volume, 0) << e.file << " did not load";
        const double relative = inGameLoudness(e) - music;
        const Band band = bandOf(e.role);
        EXPECT_GE(relative, band.low) << e.file << " at volume " << e.volume;
        EXPECT_LE(relative, band.high) << e.file << " at volume " << e.volume;
        if (std::string(e.file) == "sfx_shoot.wav") shoot = relative;
        if (std::string(e.file) == "sfx_shoot_upgrade.wav") shootUpgrade = relative;
    }
    EXPECT_GE(shootUpgrade, shoot + 1.5) << "the upgraded shot must sound stronger than the plain one";
    BufferedSound::staticClearAllSounds();
    forgetLevelResources();  // the level's sound pointers would point at the freed effects
    setResourceFolderOverride("");
}

}  // namespace
