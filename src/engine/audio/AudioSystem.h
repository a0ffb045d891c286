#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"

namespace qv {

class AlBackend;
class AudioClip;
class AudioSource;
class ClipRenderQueue;
struct AudioVoice;

struct AudioSystemOptions {
    AudioOutput output = AudioOutput::DefaultDevice;
    int channels = 32;  // sounds heard at once; more keep their state but stay silent
};

// The game's audio: the mixer, and each frame the step of every live source's play state, the
// mixer's ducks and the OpenAL voices that follow them. Without a device the state steps the same, so headless runs
// and tests see what a player would hear. One exists at a time; the app hooks Update into the
// end of each frame.
class AudioSystem {
public:
    explicit AudioSystem(AudioSystemOptions options = {});
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current() { return current_; }

    AudioMixer& mixer() { return mixer_; }
    const AudioMixer& mixer() const { return mixer_; }
    bool hasDevice() const { return backend_ != nullptr; }
    std::string deviceName() const;

    // Advances every live source by real seconds and updates the voices.
    void Update(double realSeconds);
    // Update by this frame's real (unscaled) time: the frame loop's hook.
    void FrameUpdate();

    // The gain a source plays at now: its volume through its mixer group.
    float GainOf(const AudioSource& source) const;
    // The AL source voicing a source's main clip, 0 when none (tests, diagnostics).
    unsigned BackendSourceOf(const AudioSource& source) const;
    size_t freeChannels() const;

    // Clips the game will play: with a device they are rendered on workers from now on, so
    // they are ready when first played; without one nothing is rendered, as nothing is heard.
    void Prepare(const std::vector<std::shared_ptr<const AudioClip>>& clips);
    // Clips still waiting for a worker (0 without a device).
    size_t clipsToRender() const;
    // A loopback output only: the final mix of the next `frames` stereo frames, interleaved
    // floats at 44.1 kHz, appended to `out`; false for any other output.
    bool RenderMix(int frames, std::vector<float>& out);

    // Audio source: releases the source's channels when it stops being live.
    void Forget(AudioSource& source);

private:
    void StepDucks(double realSeconds);
    void Sync(AudioSource& source);
    void SyncVoice(AudioVoice& voice, bool loop, float gain, float pitch);
    void ReleaseVoice(AudioVoice& voice);
    void DropDevice();

    static inline AudioSystem* current_ = nullptr;
    AudioMixer mixer_;
    std::unique_ptr<AlBackend> backend_;
    std::unique_ptr<ClipRenderQueue> renderQueue_;  // only with a device
    std::vector<const AudioSource*> heard_;  // StepDucks's own, kept so that a frame allocates nothing
};

}  // namespace qv
