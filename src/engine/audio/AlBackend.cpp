#include "engine/audio/AlBackend.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace qv {

namespace {

// OpenAL Soft chooses its driver once, when a process first opens a device.
bool openedBefore = false;

constexpr float maximumSourceGain = 10.0f;  // +20 dB, the mixer's top
constexpr float minimumAlPitch = 0.001f;    // a held source barely creeps

std::string DeviceName(ALCdevice* device) {
    const ALCchar* name = alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

ALCdevice* OpenLoopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

// The limiter pulls the whole mix down for a moment when it would pass full scale, instead of
// letting it clip; it is asked for, not left to the system's configuration.
std::vector<ALCint> ContextAttributes(bool loopback) {
    std::vector<ALCint> a{ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE};
    if (loopback) {
        a.insert(a.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                           ALC_FREQUENCY, AlBackend::loopbackFrequency});
    }
    a.push_back(0);
    return a;
}

ALCdevice* OpenDevice(AudioOutput output) {
    if (output == AudioOutput::Loopback) return OpenLoopback();
    if (output == AudioOutput::NullDevice && !openedBefore) setenv("ALSOFT_DRIVERS", "null", 1);
    openedBefore = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device && output == AudioOutput::NullDevice) device = alcOpenDevice("No Output");
    return device;
}

}  // namespace

std::unique_ptr<AlBackend> AlBackend::Open(AudioOutput output, int channelCount) {
    if (output == AudioOutput::None) return nullptr;
    ALCdevice* device = OpenDevice(output);
    if (!device) {
        Log::Info("Audio: no sound device; the game plays on silently");
        return nullptr;
    }
    const bool loopback = output == AudioOutput::Loopback;
    ALCcontext* context = alcCreateContext(device, ContextAttributes(loopback).data());
    if (!context || !alcMakeContextCurrent(context)) {
        Log::Warning("Audio: the sound device gave no context; the game plays on silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    std::unique_ptr<AlBackend> backend(new AlBackend(device, context, loopback));
    if (!backend->MakeChannels(channelCount)) {
        Log::Warning("Audio: the sound device has no sources; the game plays on silently");
        return nullptr;
    }
    Log::Info("Audio: playing on '" + backend->deviceName() + "'");
    return backend;
}

AlBackend::AlBackend(ALCdevice* device, ALCcontext* context, bool loopback)
    : device_(device), context_(context), deviceName_(loopback ? "Loopback" : DeviceName(device)),
      canTellDisconnect_(alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE), loopback_(loopback) {}

bool AlBackend::Render(float* interleaved, int frames) {
    if (!loopback_ || frames <= 0) return false;
    static const auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (!render) return false;
    render(device_, interleaved, frames);
    return true;
}

AlBackend::~AlBackend() {
    for (Channel& c : channels_) {
        alSourceStop(c.source);
        alSourcei(c.source, AL_BUFFER, 0);
        alDeleteSources(1, &c.source);
    }
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool AlBackend::MakeChannels(int count) {
    alGetError();
    for (int i = 0; i < count; ++i) {
        Channel c;
        alGenSources(1, &c.source);
        if (alGetError() != AL_NO_ERROR) break;  // the device has fewer; use what it gave
        // Every source is 2D: at the listener, no distance fading.
        alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(c.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(c.source, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcef(c.source, AL_MAX_GAIN, maximumSourceGain);
        channels_.push_back(c);
    }
    return !channels_.empty();
}

bool AlBackend::connected() const {
    if (!canTellDisconnect_) return true;
    ALCint value = ALC_TRUE;
    alcGetIntegerv(device_, ALC_CONNECTED, 1, &value);
    return value != ALC_FALSE;
}

int AlBackend::Acquire() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].inUse) continue;
        channels_[i].inUse = true;
        return static_cast<int>(i);
    }
    return -1;
}

void AlBackend::Release(int channel) {
    Channel& c = channels_.at(static_cast<size_t>(channel));
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    c.inUse = false;
}

size_t AlBackend::freeChannels() const {
    const auto idle = std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.inUse; });
    return static_cast<size_t>(idle);
}

void AlBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                      float gain, float pitch) {
    Channel& c = channels_.at(static_cast<size_t>(channel));
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(c.source, AL_GAIN, gain);
    alSourcef(c.source, AL_PITCH, AlPitch(pitch));
    alSourcef(c.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(c.source);
    c.gain = gain;
    c.pitch = pitch;
    c.loop = loop;
    c.paused = false;
}

void AlBackend::Apply(int channel, float gain, float pitch, bool loop, bool paused) {
    Channel& c = channels_.at(static_cast<size_t>(channel));
    if (gain != c.gain) alSourcef(c.source, AL_GAIN, gain);
    if (pitch != c.pitch) alSourcef(c.source, AL_PITCH, AlPitch(pitch));
    if (loop != c.loop) alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (paused != c.paused) {
        ALint state = AL_STOPPED;
        alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        // A source that ran out on its own stays stopped: playing it again would rewind it.
        if (paused && state == AL_PLAYING) alSourcePause(c.source);
        if (!paused && state == AL_PAUSED) alSourcePlay(c.source);
    }
    c.gain = gain;
    c.pitch = pitch;
    c.loop = loop;
    c.paused = paused;
}

ALuint AlBackend::SourceId(int channel) const {
    if (channel < 0 || static_cast<size_t>(channel) >= channels_.size()) return 0;
    return channels_[static_cast<size_t>(channel)].source;
}

ALuint AlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.id;
    const std::vector<int16_t> pcm = clip->ToPcm16();
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency());
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: could not load the sound '" + clip->name() + "' into the device");
        alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip->id(), Buffer{clip, id});
    return id;
}

void AlBackend::CollectUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

float AlBackend::AlPitch(float pitch) { return std::max(pitch, minimumAlPitch); }

}  // namespace qv
