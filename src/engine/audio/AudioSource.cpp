/*
 * Keeps the play state of a source: one main voice and a list of one-shots over it. The control
 * calls change only this state; Advance moves it by real time, and the audio system then carries
 * it to the device, restarting a voice when its starts counter has changed. Ending a voice just
 * clears active, because its entry must keep the channel number until the system has released that
 * channel. A source is in the live list from becoming live until Unregister.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"

namespace qv {

namespace {
std::vector<AudioSource*>& LiveList() {
    static std::vector<AudioSource*> live;
    return live;
}
}  // namespace

AudioSource::~AudioSource() { Unregister(); }

const std::vector<AudioSource*>& AudioSource::Live() { return LiveList(); }

void AudioSource::StartVoice(AudioVoice& v, std::shared_ptr<const AudioClip> c) {
    v.clip = std::move(c);
    v.time = 0;
    v.active = true;
    v.paused = false;
    v.fresh = true;
    ++v.starts;
}

void AudioSource::Play() {
    if (!isLive() || !clip) return;
    // Only a pause of the same clip resumes; with another clip assigned meanwhile, or while
    // already playing, Play starts from 0.
    if (isPaused() && main_.clip == clip) {
        UnPause();
        return;
    }
    StartVoice(main_, clip);
}

void AudioSource::Stop() {
    main_.active = false;
    main_.paused = false;
    main_.time = 0;
    for (AudioVoice& v : oneShots_) v.active = false;
    DropFinishedOneShots();
}

void AudioSource::Pause() {
    if (main_.active) main_.paused = true;
    for (AudioVoice& v : oneShots_) v.paused = v.active;
}

void AudioSource::UnPause() {
    main_.paused = false;
    for (AudioVoice& v : oneShots_) v.paused = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!isLive() || !oneShot) return;
    DropFinishedOneShots();
    if (oneShotCount() >= maximumOneShots) {
        // One-shots are appended and erasing keeps their order, so the first active one is the
        // oldest. The count just checked guarantees that there is one.
        std::find_if(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return v.active; })->active = false;
        DropFinishedOneShots();
    }
    AudioVoice& v = oneShots_.emplace_back();
    v.volumeScale = std::max(volumeScale, 0.0f);
    StartVoice(v, std::move(oneShot));
}

void AudioSource::SetTime(float seconds) {
    if (!main_.active || !main_.clip) return;
    main_.time = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(main_.clip->length()));
    ++main_.starts;  // the backend seeks by restarting at the new position
}

float AudioSource::effectivePitch() const { return std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, maximumPitch); }

float AudioSource::effectiveVolume() const { return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

size_t AudioSource::oneShotCount() const {
    const auto active = std::count_if(oneShots_.begin(), oneShots_.end(), [](const AudioVoice& v) { return v.active; });
    return static_cast<size_t>(active);
}

void AudioSource::AdvanceVoice(AudioVoice& v, double clipSeconds, bool looping) {
    if (!v.playing()) return;
    if (v.fresh) {
        v.fresh = false;  // it begins sounding at this update, so its time starts here
        return;
    }
    v.time += clipSeconds;
    // A voice without length ends even when looping, which also keeps fmod from dividing by zero.
    const double length = v.clip ? v.clip->length() : 0.0;
    if (v.time < length) return;
    if (looping && length > 0) {
        // The overshoot carries into the next round: in a 2 s clip, 1.9 plus a step of 0.3 goes on
        // at 0.2.
        v.time = std::fmod(v.time, length);
    } else {
        v.active = false;
        v.time = 0;
    }
}

void AudioSource::Advance(double realSeconds) {
    // Checked before the voice moves, so a swapped clip stops the old one at this update.
    // One-shots hold their own clips and play on.
    if (main_.active && main_.clip != clip) {
        main_.active = false;
        main_.paused = false;
        main_.time = 0;
    }
    // Real seconds become clip seconds: 0.016 at pitch 2 advances 0.032, and pitch 0 holds the
    // position.
    const double step = std::max(realSeconds, 0.0) * effectivePitch();
    AdvanceVoice(main_, step, loop);
    for (AudioVoice& v : oneShots_) AdvanceVoice(v, step, false);
}

void AudioSource::DropFinishedOneShots() {
    std::erase_if(oneShots_, [](const AudioVoice& v) { return !v.active && v.channel < 0; });
}

void AudioSource::OnComponentLive() {
    if (!registered_) {
        LiveList().push_back(this);
        registered_ = true;
    }
    if (playOnAwake) Play();
}

void AudioSource::OnComponentDead() {
    Stop();
    Unregister();
}

void AudioSource::OnComponentDestroy() { Unregister(); }

void AudioSource::Unregister() {
    // Comes before the registered_ test, so channels are given back even by a source not in the
    // list. Repeated calls do nothing more, since released voices have channel -1.
    if (AudioSystem* system = AudioSystem::current()) system->Forget(*this);
    if (!registered_) return;
    std::erase(LiveList(), this);
    registered_ = false;
}

}  // namespace qv
