/*
 * Exercises the playback state of an AudioSource with no output device, so the scene's frame loop
 * alone moves positions forward. A test gives the source a clip, calls Play, steps the harness by
 * frames or seconds, then reads isPlaying and time. The audio system updates after each frame, so
 * a source starts sounding only at the end of the first frame after Play. Positions are therefore
 * compared with a frame of slack, or after one frame has been spent on starting.
 */
#include <gtest/gtest.h>

#include "AudioTestScene.h"
#include "engine/core/Time.h"

namespace qv::test {
namespace {

constexpr float frame = 1.0f / 60.0f;  // the harness step; positions may be a frame apart

TEST(AudioSource, PlaysForTheClipsLengthInRealTimeThenStopsAndRewinds) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.clip = ToneClip(0.5f);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    scene.harness.Seconds(0.3);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.3f, frame + 1e-4f);
    // The total of 0.55 s overshoots the 0.5 s clip by three frames, so the end does not hang on
    // rounding or on the starting frame.
    scene.harness.Seconds(0.25);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(s.time(), 0.0f);
}

TEST(AudioSource, LoopingClipWrapsAroundAndKeepsPlaying) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.clip = ToneClip(0.5f);
    s.loop = true;
    s.Play();
    scene.harness.Seconds(1.2);
    EXPECT_TRUE(s.isPlaying());
    // 1.2 s through a 0.5 s clip is two whole passes and 0.2 s of the third.
    EXPECT_NEAR(s.time(), 0.2f, frame + 1e-4f);
    s.loop = false;  // the current pass is the last
    // About 0.3 s of the pass is left, so 0.35 s runs past its end.
    scene.harness.Seconds(0.35);
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, PitchSetsTheRateOfPlayAndGameTimeScaleDoesNot) {
    struct Case {
        float pitch;
        float timeScale;
        float expectedRate;
    };
    const Case cases[] = {
        {1.0f, 1.0f, 1.0f}, {0.5f, 1.0f, 0.5f}, {2.0f, 1.0f, 2.0f},
        {0.0f, 1.0f, 0.0f},  // held where it is
        {7.0f, 1.0f, 3.0f},  // clamped
        {-1.0f, 1.0f, 0.0f},
        {1.0f, 0.1f, 1.0f},  // slow motion lowers pitch explicitly; sound itself runs in real time
        {0.1f, 0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", time scale " << c.timeScale);
        AudioTestScene scene;
        AudioSource& s = scene.source();
        s.clip = ToneClip(10.0f);
        s.pitch = c.pitch;
        Time::timeScale = c.timeScale;
        s.Play();
        scene.harness.Frames(1);  // it starts sounding at the end of this frame
        // Sixty frames are one second of real time, so the position reached equals the rate
        // itself. The 10 s clip leaves room even for the clamped rate of 3.
        scene.harness.Frames(60);
        // The time scale is global and would otherwise carry over into later rows and tests.
        Time::timeScale = 1.0f;
        EXPECT_NEAR(s.time(), c.expectedRate * 1.0f, 1e-3f);
        // A source at pitch 0 or below does not move, yet still counts as playing.
        EXPECT_EQ(s.isPlaying(), true);
    }
}

TEST(AudioSource, PauseHoldsThePositionPlayResumesAPauseAndRestartsOtherwise) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.clip = ToneClip(2.0f);
    s.Play();
    scene.harness.Seconds(0.5);
    s.Pause();
    const float held = s.time();
    scene.harness.Seconds(0.5);
    EXPECT_FALSE(s.isPlaying());
    // Compared exactly, because not even one frame may move a paused position.
    EXPECT_EQ(s.time(), held);
    s.Play();  // resumes
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(s.time(), held);
    scene.harness.Seconds(0.2);
    s.Play();  // a click during a click starts it again
    EXPECT_EQ(s.time(), 0.0f);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(s.isPaused());
    s.UnPause();  // nothing to resume after a stop
    EXPECT_FALSE(s.isPlaying());
}

TEST(AudioSource, ChangingTheClipStopsItAndAMissingClipNeverPlays) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.Play();
    EXPECT_FALSE(s.isPlaying());
    s.clip = ToneClip(2.0f, "a");
    s.Play();
    scene.harness.Frames(2);
    s.clip = ToneClip(2.0f, "b");
    scene.harness.Frames(1);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // The voice names the clip it plays, which shows that Play took up the new clip and did not
    // resume the old one.
    EXPECT_EQ(s.mainVoice().clip->name(), "b");
}

TEST(AudioSource, OnlyALiveSourcePlaysAndPlayOnAwakeStartsItEachTimeItComesBack) {
    AudioTestScene scene(2);
    AudioSource& awake = scene.source(0);
    AudioSource& quiet = scene.source(1);
    awake.clip = quiet.clip = ToneClip(5.0f);
    awake.playOnAwake = true;
    awake.gameObject->SetActive(false);
    quiet.gameObject->SetActive(false);
    // Play on an inactive object is dropped, not remembered: once reactivated, quiet stays silent,
    // while awake starts through playOnAwake.
    quiet.Play();
    EXPECT_FALSE(quiet.isPlaying());
    awake.gameObject->SetActive(true);
    quiet.gameObject->SetActive(true);
    EXPECT_TRUE(awake.isPlaying());
    EXPECT_FALSE(quiet.isPlaying());
    quiet.Play();
    scene.harness.Seconds(1.0);
    quiet.SetEnabled(false);  // disabling the component stops it like deactivation does
    awake.gameObject->SetActive(false);
    EXPECT_FALSE(quiet.isPlaying());
    EXPECT_FALSE(awake.isPlaying());
    EXPECT_EQ(awake.time(), 0.0f);
    EXPECT_TRUE(std::find(AudioSource::Live().begin(), AudioSource::Live().end(), &awake) == AudioSource::Live().end());
}

TEST(AudioSource, OneShotsPlayOverTheClipEndOnTheirOwnAndStopWithIt) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.clip = ToneClip(3.0f, "music");
    s.loop = true;
    s.Play();
    s.PlayOneShot(ToneClip(0.2f, "click"));
    s.PlayOneShot(ToneClip(0.2f, "click"), 0.5f);
    EXPECT_EQ(s.oneShotCount(), 2u);
    EXPECT_EQ(s.clip->name(), "music");
    scene.harness.Seconds(0.3);
    EXPECT_EQ(s.oneShotCount(), 0u);
    EXPECT_TRUE(s.isPlaying());

    // Asking for three more than the limit shows that the count stops there.
    for (size_t i = 0; i < AudioSource::maximumOneShots + 3; ++i) s.PlayOneShot(ToneClip(1.0f));
    EXPECT_EQ(s.oneShotCount(), AudioSource::maximumOneShots);
    EXPECT_LE(s.oneShots().size(), AudioSource::maximumOneShots);  // without a device nothing waits for release
    s.Pause();
    // Each one-shot lasts 1 s, so an unchanged count after 1.5 s proves that the pause holds them
    // too.
    scene.harness.Seconds(1.5);
    EXPECT_EQ(s.oneShotCount(), AudioSource::maximumOneShots);  // paused with the source
    s.Stop();
    EXPECT_EQ(s.oneShotCount(), 0u);
}

TEST(AudioSource, SetTimeSeeksWithinTheClip) {
    AudioTestScene scene;
    AudioSource& s = scene.source();
    s.clip = ToneClip(2.0f);
    s.Play();
    s.SetTime(1.5f);
    EXPECT_EQ(s.time(), 1.5f);
    // A seek past the end is clamped to the clip's length, 9 s to 2 s. The source is not looping,
    // so the next frames find it finished.
    s.SetTime(9.0f);
    EXPECT_EQ(s.time(), 2.0f);
    scene.harness.Frames(2);
    EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace qv::test
