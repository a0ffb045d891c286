/*
 * Runs the audio step: moves the live sources on by real time, then the ducks, then carries each
 * voice to a device channel. The play state lives in the sources, so without a device the same
 * steps run and only the backend calls drop out. A voice borrows a channel by index and gives it
 * back when it ends, when its source is forgotten or when the device is dropped. Sources reach the
 * system through current(), which is the one constructed last.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AlBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipRenderQueue.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qv {

AudioSystem::AudioSystem(AudioSystemOptions options) : backend_(AlBackend::Open(options.output, options.channels)) {
    // Without a device there is no queue, and Prepare then leaves recipes unrendered.
    if (backend_) renderQueue_ = std::make_unique<ClipRenderQueue>();
    current_ = this;
}

AudioSystem::~AudioSystem() {
    DropDevice();
    // A system made later may have taken the place; it is left there.
    if (current_ == this) current_ = nullptr;
}

std::string AudioSystem::deviceName() const { return backend_ ? backend_->deviceName() : std::string(); }

void AudioSystem::Update(double realSeconds) {
    if (backend_ && !backend_->connected()) {
        Log::Warning("Audio: the sound device went away; the game plays on silently");
        DropDevice();
    }
    // All sources advance before the ducks move, so triggers see this update's play state, and the
    // ducks move before Sync, so its gains include the new levels.
    for (AudioSource* source : AudioSource::Live()) source->Advance(realSeconds);
    StepDucks(realSeconds);
    for (AudioSource* source : AudioSource::Live()) {
        if (backend_) Sync(*source);
        // After Sync, which has released the channels of ended one-shots, so these can be erased
        // in the same update.
        source->DropFinishedOneShots();
    }
    if (backend_) backend_->CollectUnusedBuffers();
}

// A source that is heard (its main clip or a one-shot under way, at some volume) holds down
// every duck its group triggers.
void AudioSystem::StepDucks(double realSeconds) {
    if (mixer_.ducks().empty()) return;
    // The sources heard are the same for every duck of the step: they are found once.
    heard_.clear();
    for (const AudioSource* s : AudioSource::Live()) {
        const bool sounding = s->mainVoice().playing() ||
                              std::any_of(s->oneShots().begin(), s->oneShots().end(), [](const AudioVoice& v) { return v.playing(); });
        // Only the source's own volume counts here, not its group's level: a source in a muted
        // group still triggers ducks.
        if (sounding && s->effectiveVolume() > 0) heard_.push_back(s);
    }
    mixer_.StepDucks(realSeconds, [this](const std::string& trigger) {
        return std::any_of(heard_.begin(), heard_.end(),
                           [&](const AudioSource* s) { return mixer_.IsUnder(s->outputGroup, trigger); });
    });
}

void AudioSystem::FrameUpdate() { Update(Time::unscaledDeltaTime()); }

float AudioSystem::GainOf(const AudioSource& source) const {
    return source.effectiveVolume() * mixer_.GroupGain(source.outputGroup);
}

unsigned AudioSystem::BackendSourceOf(const AudioSource& source) const {
    return backend_ ? backend_->SourceId(source.mainVoice().channel) : 0u;
}

size_t AudioSystem::freeChannels() const { return backend_ ? backend_->freeChannels() : 0u; }

void AudioSystem::Prepare(const std::vector<std::shared_ptr<const AudioClip>>& clips) {
    if (!renderQueue_) return;
    for (const auto& clip : clips) renderQueue_->Add(clip);
}

bool AudioSystem::RenderMix(int frames, std::vector<float>& out) {
    if (!backend_ || !backend_->loopback() || frames <= 0) return false;
    const size_t at = out.size();
    // Two floats a frame: 512 frames append 1024 values after what out already holds. A failed
    // render cuts them off again.
    out.resize(at + static_cast<size_t>(frames) * 2);
    if (backend_->Render(out.data() + at, frames)) return true;
    out.resize(at);
    return false;
}

size_t AudioSystem::clipsToRender() const { return renderQueue_ ? renderQueue_->queued() : 0u; }

void AudioSystem::Forget(AudioSource& source) {
    ReleaseVoice(source.mainVoice());
    // Channels go back first, because DropFinishedOneShots keeps an ended one-shot that still
    // holds one.
    for (AudioVoice& v : source.oneShots()) ReleaseVoice(v);
    source.DropFinishedOneShots();
}

void AudioSystem::Sync(AudioSource& source) {
    const float gain = GainOf(source);
    const float pitch = source.effectivePitch();
    SyncVoice(source.mainVoice(), source.loop, gain, pitch);
    for (AudioVoice& v : source.oneShots()) SyncVoice(v, false, gain * v.volumeScale, pitch);
}

void AudioSystem::SyncVoice(AudioVoice& voice, bool loop, float gain, float pitch) {
    if (!voice.active) {
        ReleaseVoice(voice);
        return;
    }
    if (voice.channel < 0) {
        voice.channel = backend_->Acquire();
        // Tried again at the next update; a voice that gets its channel late starts at the time
        // its state has reached by then.
        if (voice.channel < 0) return;  // every channel busy: it keeps its state, unheard
        // Made to differ from starts, so a newly acquired channel goes through Start below, even
        // for a voice begun long ago.
        voice.channelStarts = voice.starts - 1;
    }
    if (voice.channelStarts != voice.starts && !voice.clip->rendered() && renderQueue_) {
        // Not rendered yet: a worker takes it next and the voice joins in where its state has
        // got to, instead of the frame waiting for it.
        renderQueue_->Hurry(voice.clip);
        // channelStarts stays different and the channel stays held, so the next update comes back
        // here. A clip ready 0.1 s later at pitch 1 starts about 0.1 s in.
        return;
    }
    if (voice.channelStarts != voice.starts) {
        backend_->Start(voice.channel, voice.clip, voice.time, loop, gain, pitch);
        voice.channelStarts = voice.starts;
    }
    // Runs after a start as well as on later updates, which is how a pause or a changed volume,
    // pitch or loop reaches a sounding channel.
    backend_->Apply(voice.channel, gain, pitch, loop, voice.paused);
}

void AudioSystem::ReleaseVoice(AudioVoice& voice) {
    if (voice.channel < 0) return;
    if (backend_) backend_->Release(voice.channel);
    // Cleared even without a backend, so an old index cannot be used on a later one.
    voice.channel = -1;
}

void AudioSystem::DropDevice() {
    // Voices return their channels while the backend still exists. Forget leaves the live list
    // itself alone, so looping over it here holds, and active voices keep their state and time.
    for (AudioSource* source : AudioSource::Live()) Forget(*source);
    renderQueue_.reset();
    backend_.reset();
}

}  // namespace qv
