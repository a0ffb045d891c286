/*
 * Plays sources through a real OpenAL context and reads back what the backend set on the AL
 * source: state, gain, pitch, looping and offset. Changes to a source reach OpenAL when a frame
 * ends, so a test sets something, steps a frame, then queries the AL name from BackendSourceOf.
 * Tests that count channels use small pools to show when one is taken and given back. Clips made
 * from a recipe are rendered on a worker thread, so their tests hold the recipe back or wait for
 * it. All but the last test use the null output.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "AudioTestScene.h"
#include "engine/core/Log.h"

namespace qv::test {
namespace {

// A scene playing through OpenAL Soft's null output; the test is skipped when even that will not open.
#define OPEN_NULL_DEVICE(scene, ...)                                                             \
    AudioTestScene scene(__VA_ARGS__);                                                           \
    if (!scene.audio.hasDevice()) GTEST_SKIP() << "OpenAL could not open its null output device"

AudioSystemOptions NullDevice(int channels = 32) { return {.output = AudioOutput::NullDevice, .channels = channels}; }

// Zero is not an AL source state, so a query that fails and writes nothing cannot pass for a real
// answer.
ALint State(ALuint source) {
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state;
}

// Gain, pitch and offset are not negative, so a -1 left in place marks a failed query.
float Floatv(ALuint source, ALenum what) {
    float v = -1;
    alGetSourcef(source, what, &v);
    return v;
}

TEST(OpenAlBackend, APlayingSourceIsVoicedWithItsGainPitchAndLoopAndFollowsPauseAndStop) {
    OPEN_NULL_DEVICE(scene, 1, NullDevice());
    EXPECT_EQ(scene.audio.deviceName(), "No Output");
    AudioSource& s = scene.source();
    s.clip = ToneClip(2.0f);
    s.loop = true;
    s.pitch = 0.6f;
    s.volume = 0.5f;
    scene.audio.mixer().SetFloat("sfxVol", -20.0f);
    s.Play();
    scene.harness.Frames(1);
    const ALuint al = scene.audio.BackendSourceOf(s);
    ASSERT_NE(al, 0u);
    EXPECT_EQ(State(al), AL_PLAYING);
    // The volume of 0.5 times the 0.1 of -20 dB.
    EXPECT_NEAR(Floatv(al, AL_GAIN), 0.05f, 1e-5f);
    EXPECT_NEAR(Floatv(al, AL_PITCH), 0.6f, 1e-6f);
    ALint looping = 0;
    alGetSourcei(al, AL_LOOPING, &looping);
    EXPECT_EQ(looping, AL_TRUE);

    scene.audio.mixer().SetFloat("soundVol", -6.0206f);  // the same sound-effects level as sfxVol
    s.pitch = 1.5f;
    scene.harness.Frames(1);
    // The level is now 0.5, times the volume of 0.5. The same AL name is queried as before, so the
    // change reaches the running voice.
    EXPECT_NEAR(Floatv(al, AL_GAIN), 0.25f, 1e-5f);
    EXPECT_NEAR(Floatv(al, AL_PITCH), 1.5f, 1e-6f);

    s.Pause();
    scene.harness.Frames(1);
    EXPECT_EQ(State(al), AL_PAUSED);
    s.UnPause();
    scene.harness.Frames(1);
    EXPECT_EQ(State(al), AL_PLAYING);
    s.Stop();
    scene.harness.Frames(1);
    EXPECT_EQ(scene.audio.BackendSourceOf(s), 0u);
    // The AL name can still be queried after the source has given it up: the channel goes back to
    // the pool and is not deleted.
    EXPECT_EQ(State(al), AL_STOPPED);
    EXPECT_EQ(scene.audio.freeChannels(), 32u);
}

TEST(OpenAlBackend, SeekingRestartsTheVoiceAtTheNewPosition) {
    OPEN_NULL_DEVICE(scene, 1, NullDevice());
    AudioSource& s = scene.source();
    s.clip = ToneClip(4.0f);
    s.Play();
    scene.harness.Frames(1);
    s.SetTime(3.0f);
    scene.harness.Frames(1);
    // If the seek did not reach the voice already playing, the offset would still be close to 0.
    const float offset = Floatv(scene.audio.BackendSourceOf(s), AL_SEC_OFFSET);
    EXPECT_GE(offset, 3.0f - 1e-3f);
    EXPECT_LT(offset, 3.5f);  // the null device plays on in real time
}

TEST(OpenAlBackend, AClipThatEndsByTimeGivesBackItsChannel) {
    OPEN_NULL_DEVICE(scene, 1, NullDevice(4));
    AudioSource& s = scene.source();
    s.clip = ToneClip(0.25f);
    s.Play();
    s.PlayOneShot(ToneClip(0.1f));
    scene.harness.Frames(1);
    // The clip and the one-shot hold one channel each, which leaves 2 of the 4.
    EXPECT_EQ(scene.audio.freeChannels(), 2u);
    // At about 0.17 s the 0.1 s one-shot is over and the 0.25 s clip is not. The second wait, to
    // about 0.32 s, ends the clip as well.
    scene.harness.Seconds(0.15);
    EXPECT_EQ(scene.audio.freeChannels(), 3u);
    EXPECT_EQ(s.oneShots().size(), 0u);
    scene.harness.Seconds(0.15);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(scene.audio.freeChannels(), 4u);
}

TEST(OpenAlBackend, SourcesBeyondTheChannelsKeepTheirStateAndTakeAChannelWhenOneFrees) {
    OPEN_NULL_DEVICE(scene, 3, NullDevice(2));
    for (size_t i = 0; i < 3; ++i) {
        // Only the first source is short. With two channels the third has no voice until that one
        // ends.
        scene.source(i).clip = ToneClip(i == 0 ? 0.2f : 5.0f);
        scene.source(i).Play();
    }
    scene.harness.Frames(1);
    EXPECT_NE(scene.audio.BackendSourceOf(scene.source(0)), 0u);
    EXPECT_NE(scene.audio.BackendSourceOf(scene.source(1)), 0u);
    EXPECT_EQ(scene.audio.BackendSourceOf(scene.source(2)), 0u);
    scene.harness.Seconds(0.5);
    EXPECT_TRUE(scene.source(2).isPlaying());
    // The position moves on without a channel, since it is counted from frames and not read from
    // OpenAL.
    EXPECT_NEAR(scene.source(2).time(), 0.5f, 0.02f);
    const ALuint late = scene.audio.BackendSourceOf(scene.source(2));
    ASSERT_NE(late, 0u);
    // It took the first source's channel when that clip ended at 0.2 s, and joined there, not at the start.
    EXPECT_GE(Floatv(late, AL_SEC_OFFSET), 0.18f);
}

TEST(OpenAlBackend, DeactivatingOrDestroyingAPlayingSourceFreesItsChannel) {
    OPEN_NULL_DEVICE(scene, 2, NullDevice(4));
    for (AudioSource* s : scene.sources) {
        s->clip = ToneClip(5.0f);
        s->Play();
        s->PlayOneShot(ToneClip(5.0f));
    }
    scene.harness.Frames(1);
    // Two sources, each with a clip and a one-shot, use up all four channels.
    EXPECT_EQ(scene.audio.freeChannels(), 0u);
    scene.source(0).gameObject->SetActive(false);
    // Deactivation gives back both channels at once, with no frame in between. The destroyed
    // source is checked after a frame.
    EXPECT_EQ(scene.audio.freeChannels(), 2u);
    GameObject::Destroy(scene.source(1).gameObject);
    scene.harness.Frames(1);
    EXPECT_EQ(scene.audio.freeChannels(), 4u);
}

// Last, so that a direct run of this program opens the null output above before OpenAL settles
// on a driver; CTest runs each test on its own and so tries the machine's real default device.
// A recipe held back until the test lets it go (or a few seconds pass, so a failing test
// cannot leave a worker waiting for ever).
struct HeldRecipe {
    // Shared, so that a recipe still running on a worker keeps the flag alive after this struct is
    // gone. Atomic, because the test thread sets it while the worker reads it.
    std::shared_ptr<std::atomic<bool>> go = std::make_shared<std::atomic<bool>>(false);

    AudioClip::Recipe Make(int samples) const {
        // Copies the pointer into the lambda instead of capturing this, so the recipe does not
        // depend on the struct's lifetime.
        return [go = go, samples] {
            // 500 waits of 10 ms, so about 5 s at most.
            for (int i = 0; i < 500 && !*go; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return std::vector<float>(static_cast<size_t>(samples), 0.25f);
        };
    }
};

// Polls for about 5 s at most, then asks once more, so a render that finishes during the last wait
// still counts.
bool WaitRendered(const AudioClip& clip) {
    for (int i = 0; i < 500 && !clip.rendered(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return clip.rendered();
}

TEST(OpenAlBackend, AClipNotYetRenderedIsMadeOnAWorkerAndJoinsInWhereItsStateHasGot) {
    OPEN_NULL_DEVICE(scene, 1, NullDevice());
    HeldRecipe held;
    // The sample count is given up front, so the clip has its length of 2 s, and a source can play
    // through it, before any sample exists.
    auto clip = std::make_shared<const AudioClip>("late", 2 * AudioClip::defaultFrequency, held.Make(2 * AudioClip::defaultFrequency));
    AudioSource& s = scene.source();
    s.clip = clip;
    s.Play();
    scene.harness.Frames(12);  // the frames go on while the clip is made
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FALSE(clip->rendered());
    const ALuint al = scene.audio.BackendSourceOf(s);
    // The source counts as playing while its voice is not yet sounding. The same AL name is
    // queried again once the samples are there.
    EXPECT_NE(State(al), AL_PLAYING);
    *held.go = true;
    ASSERT_TRUE(WaitRendered(*clip));
    scene.harness.Frames(1);
    EXPECT_EQ(State(al), AL_PLAYING);
    EXPECT_NEAR(Floatv(al, AL_SEC_OFFSET), s.time(), 0.02f);
    // The 12 frames before the render are about 0.2 s, so the voice joins well past the start of
    // the clip.
    EXPECT_GT(s.time(), 0.15f);
}

TEST(OpenAlBackend, PreparedClipsAreRenderedAheadWithoutBeingPlayed) {
    OPEN_NULL_DEVICE(scene, 1, NullDevice());
    HeldRecipe held;
    *held.go = true;
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (int i = 0; i < 5; ++i) clips.push_back(std::make_shared<const AudioClip>("ahead", 100, held.Make(100)));
    scene.audio.Prepare(clips);
    for (const auto& clip : clips) EXPECT_TRUE(WaitRendered(*clip));
    // A rendered clip must also leave the queue, not just report that it is done.
    EXPECT_EQ(scene.audio.clipsToRender(), 0u);
}

TEST(OpenAlBackend, TheDefaultDeviceOpensOrFallsBackToSilenceWithoutStopping) {
    // Failing to open a device is an allowed outcome here, so the log is silenced for the opening
    // alone.
    Log::SetQuiet(true);
    AudioTestScene scene(1, {.output = AudioOutput::DefaultDevice});
    Log::SetQuiet(false);
    AudioSource& s = scene.source();
    s.clip = ToneClip(0.2f);
    s.Play();
    scene.harness.Seconds(0.1);
    // True with or without a device, because the play state follows the frames.
    EXPECT_TRUE(s.isPlaying());
    scene.harness.Seconds(0.2);
    EXPECT_FALSE(s.isPlaying());
    std::printf("default device: %s\n", scene.audio.hasDevice() ? scene.audio.deviceName().c_str() : "(none)");
}

}  // namespace
}  // namespace qv::test
