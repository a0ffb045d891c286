#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestScene.h"
#include "engine/audio/AudioMixer.h"

namespace qv::test {
namespace {

TEST(AudioMixer, ExposesTheGamesThreeLevelsAtFullAndIgnoresOtherNames) {
    AudioMixer mixer;
    for (const char* name : {"soundVol", "sfxVol", "musicVol"}) {
        float value = 99.0f;
        EXPECT_TRUE(mixer.GetFloat(name, value)) << name;
        EXPECT_EQ(value, 0.0f) << name;
    }
    float value = 99.0f;
    EXPECT_FALSE(mixer.SetFloat("volume", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("volume", value));
    EXPECT_FALSE(mixer.GetFloat("SoundVol", value));  // names are exact
    EXPECT_EQ(value, 99.0f);
}

TEST(AudioMixer, DecibelsMapToLinearGain) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float decibels;
        float gain;
    } cases[] = {
        {0.0f, 1.0f},     {-6.0206f, 0.5f},  {-20.0f, 0.1f},  {-40.0f, 0.01f},   {-79.0f, 1.122e-4f},
        {-80.0f, 0.0f},   {-100.0f, 0.0f},   {-inf, 0.0f},    {6.0206f, 2.0f},   {20.0f, 10.0f},
        {40.0f, 10.0f},   {inf, 10.0f},      {std::nanf(""), 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(AudioMixer::DecibelsToGain(c.decibels), c.gain, c.gain * 1e-3f + 1e-7f) << c.decibels << " dB";
    }
}

TEST(AudioMixer, ASourcesGainIsItsVolumeThroughItsGroup) {
    // "soundVol" (the stored level) and "sfxVol" (the slider) are one sound-effects level.
    const struct {
        const char* sfxName;
        float sfxVol, musicVol;
        const char* group;
        float volume;
        float gain;
    } cases[] = {
        {"sfxVol", 0, 0, "SFX", 1.0f, 1.0f},
        {"sfxVol", -20, 0, "SFX", 1.0f, 0.1f},
        {"soundVol", -20, 0, "SFX", 1.0f, 0.1f},
        {"soundVol", -20, 0, "Music", 1.0f, 1.0f},   // muting effects never mutes the music
        {"soundVol", 0, -20, "Music", 0.5f, 0.05f},
        {"sfxVol", -80, 0, "SFX", 1.0f, 0.0f},
        {"sfxVol", -20, -20, "Voices", 1.0f, 1.0f},  // an unknown group goes straight to the master
        {"sfxVol", 0, 0, "SFX", 2.0f, 1.0f},         // volume is clamped to [0, 1]
        {"sfxVol", 0, 0, "SFX", -1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.group << " " << c.sfxName << "=" << c.sfxVol << " music=" << c.musicVol);
        AudioTestScene scene;
        AudioMixer& mixer = scene.audio.mixer();
        mixer.SetFloat(c.sfxName, c.sfxVol);
        mixer.SetFloat("musicVol", c.musicVol);
        scene.source().outputGroup = c.group;
        scene.source().volume = c.volume;
        EXPECT_NEAR(scene.audio.GainOf(scene.source()), c.gain, 1e-4f);
    }
    AudioMixer mixer;
    float value = 0;
    mixer.SetFloat("soundVol", -12.0f);
    EXPECT_TRUE(mixer.GetFloat("sfxVol", value));
    EXPECT_EQ(value, -12.0f);
}

TEST(AudioMixer, ValuesAreKeptAsGivenAndANonNumberChangesNothing) {
    AudioMixer mixer;
    float value = 0;
    EXPECT_TRUE(mixer.SetFloat("musicVol", -35.5f));
    EXPECT_FALSE(mixer.SetFloat("musicVol", std::nanf("")));
    EXPECT_TRUE(mixer.GetFloat("musicVol", value));
    EXPECT_EQ(value, -35.5f);
    EXPECT_TRUE(mixer.SetFloat("sfxVol", -120.0f));  // beyond silent is still silent, but stored as given
    EXPECT_TRUE(mixer.GetFloat("sfxVol", value));
    EXPECT_EQ(value, -120.0f);
    EXPECT_EQ(mixer.GroupGain("SFX"), 0.0f);
}

}  // namespace
}  // namespace qv::test
