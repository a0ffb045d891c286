/*
 * Checks how decibel levels set by name become the linear gain a source is heard at. Some tests
 * use a bare AudioMixer: they set a level, then read it back or ask for a group's gain. Others go
 * through an AudioTestScene, where a source names its output group and the audio system combines
 * its volume with the mixer's levels. A plain gain can be read straight after setting it, but
 * ducking moves over time, so that test has to step frames between its checks.
 */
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
    // The 99 must survive both failed reads: GetFloat writes to its output only when it knows the
    // name.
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
    // The gain is 10^(dB / 20), held at both ends. The formula alone would give 1e-4 at -80 dB and
    // 100 at 40 dB, so the 0 and the 10 in the table show the floor and the ceiling. The tolerance
    // is a thousandth of the expected gain, plus a small fixed part so that rows expecting 0 have
    // some room too.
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
        // A new scene for each row keeps one row's levels from leaking into the next.
        AudioTestScene scene;
        AudioMixer& mixer = scene.audio.mixer();
        mixer.SetFloat(c.sfxName, c.sfxVol);
        mixer.SetFloat("musicVol", c.musicVol);
        scene.source().outputGroup = c.group;
        scene.source().volume = c.volume;
        // Volume and group gain multiply: with musicVol at -20 dB and volume 0.5, the result is
        // 0.5 * 0.1 = 0.05.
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
    // The refusal has to come before anything is stored, or the read below would not find -35.5.
    EXPECT_FALSE(mixer.SetFloat("musicVol", std::nanf("")));
    EXPECT_TRUE(mixer.GetFloat("musicVol", value));
    EXPECT_EQ(value, -35.5f);
    EXPECT_TRUE(mixer.SetFloat("sfxVol", -120.0f));  // beyond silent is still silent, but stored as given
    EXPECT_TRUE(mixer.GetFloat("sfxVol", value));
    EXPECT_EQ(value, -120.0f);
    EXPECT_EQ(mixer.GroupGain("SFX"), 0.0f);
}

TEST(AudioMixer, AGameGroupSitsUnderItsParentWithATrimBesideThePlayersLevel) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.AddGroup("Impacts", "SFX"));
    EXPECT_FALSE(mixer.AddGroup("Impacts", "SFX"));  // taken
    EXPECT_FALSE(mixer.AddGroup("Crowd", "Stands"));  // no such parent
    // The trim on Master reaches every group below it. Impacts gets 0.5 from sfxVol and 0.5 from
    // the trim, 0.25 in all, while Music gets the trim's 0.5 alone.
    ASSERT_TRUE(mixer.SetTrim("Master", -6.0206f));
    mixer.SetFloat("sfxVol", -6.0206f);
    EXPECT_NEAR(mixer.GroupGain("Impacts"), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.GroupGain("Music"), 0.5f, 1e-4f);
    float level = 1;
    ASSERT_TRUE(mixer.GetFloat("sfxVol", level));
    EXPECT_NEAR(level, -6.0206f, 1e-4f);  // the player's level is untouched by the trim
    // Being under a group holds through several steps: Impacts reaches Master by way of SFX.
    EXPECT_TRUE(mixer.IsUnder("Impacts", "Master"));
    EXPECT_FALSE(mixer.IsUnder("Music", "SFX"));
}

// A loud moment in one group pulls another down while it sounds, then lets it back up.
TEST(AudioMixer, ADuckEngagesWhileItsTriggerSoundsAndReleasesAfter) {
    AudioTestScene scene(2);
    AudioMixer& mixer = scene.audio.mixer();
    ASSERT_TRUE(mixer.AddGroup("Impacts", "SFX"));
    ASSERT_TRUE(mixer.AddDuck({.target = "Music", .trigger = "Impacts", .depthDb = -12.0f,
                               .attackSeconds = 0.1f, .releaseSeconds = 1.0f}));
    AudioSource& music = scene.source(0);
    music.clip = ToneClip(4.0f);
    music.loop = true;
    music.outputGroup = "Music";
    music.Play();
    AudioSource& crash = scene.source(1);
    crash.clip = ToneClip(0.5f, "crash");
    crash.outputGroup = "Impacts";
    scene.harness.Frames(10);
    EXPECT_FLOAT_EQ(scene.audio.GainOf(music), 1.0f);  // music alone is not ducked

    crash.Play();
    scene.harness.Frames(9);  // 0.15 s: past the attack
    EXPECT_NEAR(scene.audio.GainOf(music), AudioMixer::DecibelsToGain(-12.0f), 1e-4f);
    EXPECT_FLOAT_EQ(scene.audio.GainOf(crash), 1.0f);  // the trigger itself is not pulled down
    scene.harness.Frames(30);  // the crash has ended; half the release gone
    EXPECT_FALSE(crash.isPlaying());
    // The crash lasts 30 frames and began 39 frames ago, so roughly 0.15 s of the 1 s release has
    // passed and the gain lies between ducked and full.
    const float coming = scene.audio.GainOf(music);
    EXPECT_GT(coming, AudioMixer::DecibelsToGain(-12.0f));
    EXPECT_LT(coming, 1.0f);
    // This brings the time since the crash ended to about 1.15 s, past the whole release.
    scene.harness.Frames(60);
    EXPECT_FLOAT_EQ(scene.audio.GainOf(music), 1.0f);
}

}  // namespace
}  // namespace qv::test
