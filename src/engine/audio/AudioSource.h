#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace qv {

// Plays clips (2D: no position, no distance fading). Its play state and position advance
// with real time through the audio system, whether or not a sound device is open.
// A source only plays while it is live; it stops when its object is deactivated.
class AudioSource : public Component {
public:
    static constexpr float maximumPitch = 3.0f;
    static constexpr size_t maximumOneShots = 8;  // more and the oldest is cut

    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    float pitch = 1.0f;        // playback rate; clamped to [0, 3]
    float volume = 1.0f;       // clamped to [0, 1]
    bool playOnAwake = false;  // play `clip` each time the source becomes live
    std::string outputGroup = "SFX";  // mixer group: "SFX", "Music" or one the game added

    ~AudioSource() override;

    // Plays `clip` from the start; a paused source resumes instead. Changing `clip` while it
    // plays stops it.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever the source is playing, with its pitch, volume and group.
    // Stop and Pause act on one-shots too; isPlaying does not count them.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);

    bool isPlaying() const { return main_.playing(); }
    bool isPaused() const { return main_.active && main_.paused; }
    // Seconds into `clip`; 0 once stopped.
    float time() const { return static_cast<float>(main_.time); }
    void SetTime(float seconds);
    float effectivePitch() const;
    float effectiveVolume() const;
    size_t oneShotCount() const;

    // Audio system: every live source, the voices, and the step of play state.
    static const std::vector<AudioSource*>& Live();
    void Advance(double realSeconds);
    AudioVoice& mainVoice() { return main_; }
    const AudioVoice& mainVoice() const { return main_; }
    std::vector<AudioVoice>& oneShots() { return oneShots_; }
    const std::vector<AudioVoice>& oneShots() const { return oneShots_; }
    // Drops one-shots that have ended and hold no backend channel.
    void DropFinishedOneShots();

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;
    void OnComponentDestroy() override;

private:
    static void StartVoice(AudioVoice& v, std::shared_ptr<const AudioClip> c);
    static void AdvanceVoice(AudioVoice& v, double clipSeconds, bool looping);
    void Unregister();

    AudioVoice main_;
    std::vector<AudioVoice> oneShots_;
    bool registered_ = false;
};

}  // namespace qv
