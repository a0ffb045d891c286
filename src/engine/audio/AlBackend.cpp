/*
 * Plays clips through OpenAL on a fixed set of sources, each kept as a channel that callers name
 * by its index. Open loads the library, opens a device and a context and makes the channels, and
 * gives null when one of these fails. A caller then takes a channel with Acquire, begins a clip on
 * it with Start, passes later changes through Apply and hands it back with Release. Sample data is
 * uploaded once per clip into buffers_, which the channels share, and stays until
 * CollectUnusedBuffers finds the clip gone.
 */
#include "engine/audio/AlBackend.h"

#include <AL/alext.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/RuntimeLibrary.h"

namespace qv {

namespace {

// The calls of OpenAL the backend makes. OpenAL Soft and the sound libraries under it are
// loaded when a run first opens a device: a headless run, which opens none, never loads them.
#define QV_AL_CALLS(X)                                                                                   \
    X(alcOpenDevice) X(alcCloseDevice) X(alcCreateContext) X(alcDestroyContext) X(alcMakeContextCurrent) \
    X(alcGetString) X(alcGetIntegerv) X(alcIsExtensionPresent) X(alcGetProcAddress) X(alGetError)        \
    X(alGenSources) X(alDeleteSources) X(alGenBuffers) X(alDeleteBuffers) X(alBufferData) X(alSourcei)   \
    X(alSourcef) X(alSource3f) X(alGetSourcei) X(alSourcePlay) X(alSourcePause) X(alSourceStop)

// The struct and its loader are both built from QV_AL_CALLS, so a call that the backend newly
// needs is added to that list alone.
struct AlCalls {
    QV_AL_CALLS(QV_CALL_MEMBER)
};

bool TakeAlCalls(void* library, AlCalls& calls) { return QV_AL_CALLS(QV_CALL_TAKE) true; }

// Set by the first Open that loads the library; every backend is made after that.
const AlCalls* openal = nullptr;

bool LoadOpenAl() {
    // Static, so that the library object stays for the whole process: backends make their calls
    // through `openal` right up to their destructors.
    static RuntimeLibrary<AlCalls> library("libopenal.so.1", TakeAlCalls);
    std::string problem;
    openal = library.Load(&problem);
    if (!openal) Log::Warning("Audio: OpenAL cannot be loaded (" + problem + "); the game plays on silently");
    return openal != nullptr;
}

// OpenAL Soft chooses its driver once, when a process first opens a device.
bool openedBefore = false;

constexpr float maximumSourceGain = 10.0f;  // +20 dB, the mixer's top
constexpr float minimumAlPitch = 0.001f;    // a held source barely creeps

// The first query needs an enumeration extension and may give null; the older specifier is the
// fallback, and an empty name the last resort.
std::string DeviceName(ALCdevice* device) {
    const ALCchar* name = openal->alcGetString(device, ALC_ALL_DEVICES_SPECIFIER);
    if (!name) name = openal->alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "";
}

ALCdevice* OpenLoopback() {
    // Loopback is an OpenAL Soft extension, so its function has to be fetched by name at run time.
    // Without it the result is null, which Open treats like a missing device.
    if (!openal->alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        openal->alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return open ? open(nullptr) : nullptr;
}

// The limiter pulls the whole mix down for a moment when it would pass full scale, instead of
// letting it clip; it is asked for, not left to the system's configuration.
std::vector<ALCint> ContextAttributes(bool loopback) {
    // The list is made of key and value pairs and must end with a 0. A loopback device has no
    // hardware to take a format from, so channels, sample type and frequency are spelled out for
    // it.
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
    // The variable has to be set before the first open, since the driver choice is made only then.
    // The last argument replaces a value already in the environment.
    if (output == AudioOutput::NullDevice && !openedBefore) setenv("ALSOFT_DRIVERS", "null", 1);
    openedBefore = true;
    ALCdevice* device = openal->alcOpenDevice(nullptr);
    if (!device && output == AudioOutput::NullDevice) device = openal->alcOpenDevice("No Output");
    return device;
}

}  // namespace

std::unique_ptr<AlBackend> AlBackend::Open(AudioOutput output, int channelCount) {
    if (output == AudioOutput::None || !LoadOpenAl()) return nullptr;
    ALCdevice* device = OpenDevice(output);
    if (!device) {
        Log::Info("Audio: no sound device; the game plays on silently");
        return nullptr;
    }
    const bool loopback = output == AudioOutput::Loopback;
    ALCcontext* context = openal->alcCreateContext(device, ContextAttributes(loopback).data());
    // Nothing owns the device or the context yet, so this path frees them by hand, the context
    // first. Once the backend is built below, its destructor does that, also when MakeChannels
    // fails.
    if (!context || !openal->alcMakeContextCurrent(context)) {
        Log::Warning("Audio: the sound device gave no context; the game plays on silently");
        if (context) openal->alcDestroyContext(context);
        openal->alcCloseDevice(device);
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
      canTellDisconnect_(openal->alcIsExtensionPresent(device, "ALC_EXT_disconnect") == ALC_TRUE), loopback_(loopback) {}

// Only a loopback backend can render; the others return false and leave the buffer untouched. The
// context was made with stereo float samples, so the buffer needs two floats per frame: 512 frames
// fill 1024.
bool AlBackend::Render(float* interleaved, int frames) {
    if (!loopback_ || frames <= 0) return false;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(openal->alcGetProcAddress(device_, "alcRenderSamplesSOFT"));
    if (!render) return false;
    render(device_, interleaved, frames);
    return true;
}

// The order matters. OpenAL refuses to delete a buffer that is still attached to a source, so the
// sources go first; the context must then stop being current before it is destroyed, and the
// device closes last.
AlBackend::~AlBackend() {
    for (Channel& c : channels_) {
        openal->alSourceStop(c.source);
        openal->alSourcei(c.source, AL_BUFFER, 0);
        openal->alDeleteSources(1, &c.source);
    }
    for (auto& [id, buffer] : buffers_) openal->alDeleteBuffers(1, &buffer.id);
    openal->alcMakeContextCurrent(nullptr);
    openal->alcDestroyContext(context_);
    openal->alcCloseDevice(device_);
}

bool AlBackend::MakeChannels(int count) {
    // Clears any error left from earlier calls, which would otherwise make the first source look
    // like a failure.
    openal->alGetError();
    for (int i = 0; i < count; ++i) {
        Channel c;
        openal->alGenSources(1, &c.source);
        if (openal->alGetError() != AL_NO_ERROR) break;  // the device has fewer; use what it gave
        // Every source is 2D: at the listener, no distance fading.
        openal->alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
        openal->alSource3f(c.source, AL_POSITION, 0.0f, 0.0f, 0.0f);
        openal->alSourcef(c.source, AL_ROLLOFF_FACTOR, 0.0f);
        // OpenAL caps a source's gain at its maximum, 1 by default, so gains above 1 need this
        // raised. 20 dB is a factor of 10^(20/20) = 10.
        openal->alSourcef(c.source, AL_MAX_GAIN, maximumSourceGain);
        channels_.push_back(c);
    }
    return !channels_.empty();
}

bool AlBackend::connected() const {
    // Without the extension a lost device cannot be noticed, so the backend then counts as
    // connected.
    if (!canTellDisconnect_) return true;
    ALCint value = ALC_TRUE;
    openal->alcGetIntegerv(device_, ALC_CONNECTED, 1, &value);
    return value != ALC_FALSE;
}

// Gives the lowest free index and marks it as taken, or -1 when no channel is free. The -1 must
// not be passed on: Start, Apply and Release look the channel up with at(), which throws for it.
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
    openal->alSourceStop(c.source);
    // Detaching lets the buffer be deleted later, which OpenAL refuses while a source holds it.
    openal->alSourcei(c.source, AL_BUFFER, 0);
    c.inUse = false;
}

size_t AlBackend::freeChannels() const {
    const auto idle = std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.inUse; });
    return static_cast<size_t>(idle);
}

void AlBackend::Start(int channel, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop,
                      float gain, float pitch) {
    Channel& c = channels_.at(static_cast<size_t>(channel));
    // A source's buffer cannot be changed while it plays or is paused, so the source is stopped
    // first. If the upload then fails, the channel stays silent but is still taken until Release.
    openal->alSourceStop(c.source);
    openal->alSourcei(c.source, AL_BUFFER, 0);
    const ALuint buffer = BufferFor(clip);
    if (buffer == 0) return;
    openal->alSourcei(c.source, AL_BUFFER, static_cast<ALint>(buffer));
    openal->alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    openal->alSourcef(c.source, AL_GAIN, gain);
    openal->alSourcef(c.source, AL_PITCH, AlPitch(pitch));
    // Set on a stopped source, the offset takes effect at the next play, so it has to come before
    // alSourcePlay.
    openal->alSourcef(c.source, AL_SEC_OFFSET, static_cast<float>(offset));
    openal->alSourcePlay(c.source);
    c.gain = gain;
    c.pitch = pitch;
    c.loop = loop;
    c.paused = false;
}

// Sends OpenAL only what differs from the values last stored in the channel. The stored pitch is
// the one asked for, not the raised one: a pitch of 0 is sent as 0.001 and stored as 0, so asking
// for 0 again sends nothing.
void AlBackend::Apply(int channel, float gain, float pitch, bool loop, bool paused) {
    Channel& c = channels_.at(static_cast<size_t>(channel));
    if (gain != c.gain) openal->alSourcef(c.source, AL_GAIN, gain);
    if (pitch != c.pitch) openal->alSourcef(c.source, AL_PITCH, AlPitch(pitch));
    if (loop != c.loop) openal->alSourcei(c.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (paused != c.paused) {
        ALint state = AL_STOPPED;
        openal->alGetSourcei(c.source, AL_SOURCE_STATE, &state);
        // A source that ran out on its own stays stopped: playing it again would rewind it.
        if (paused && state == AL_PLAYING) openal->alSourcePause(c.source);
        if (!paused && state == AL_PAUSED) openal->alSourcePlay(c.source);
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

// Returns the clip's buffer, uploading it as 16-bit mono on first use, or 0 on failure. A failed
// upload is not remembered, so the next Start with that clip tries again.
ALuint AlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers_.find(clip->id());
    if (it != buffers_.end()) return it->second.id;
    const std::vector<int16_t> pcm = clip->ToPcm16();
    openal->alGetError();
    ALuint id = 0;
    openal->alGenBuffers(1, &id);
    // The size is in bytes, not samples: 22050 samples take 44100 bytes.
    openal->alBufferData(id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 clip->frequency());
    if (openal->alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio: could not load the sound '" + clip->name() + "' into the device");
        openal->alDeleteBuffers(1, &id);
        return 0;
    }
    buffers_.emplace(clip->id(), Buffer{clip, id});
    return id;
}

void AlBackend::CollectUnusedBuffers() {
    for (auto it = buffers_.begin(); it != buffers_.end();) {
        if (it->second.clip.expired()) {
            openal->alDeleteBuffers(1, &it->second.id);
            // erase gives the next entry, so the iterator moves on only in the other branch.
            it = buffers_.erase(it);
        } else {
            ++it;
        }
    }
}

// OpenAL wants a pitch above 0, so 0 and negative values become 0.001.
float AlBackend::AlPitch(float pitch) { return std::max(pitch, minimumAlPitch); }

}  // namespace qv
