#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioOutput.h"

namespace qv {

class AudioClip;

// The OpenAL side of the audio system: the device and context, a fixed pool of AL sources
// ("channels") and one AL buffer per clip in use. It only voices what the system tells it.
class AlBackend {
public:
    static constexpr int loopbackFrequency = 44100;

    // Null when the output is None or no device can be opened.
    static std::unique_ptr<AlBackend> Open(AudioOutput output, int channelCount);
    ~AlBackend();
    AlBackend(const AlBackend&) = delete;
    AlBackend& operator=(const AlBackend&) = delete;

    const std::string& deviceName() const { return deviceName_; }
    // False once the device has gone away (unplugged, server died).
    bool connected() const;

    // A free channel, or -1 when all are busy.
    int Acquire();
    void Release(int channel);
    size_t freeChannels() const;
    // Plays the clip on the channel from `offset` seconds.
    void Start(int channel, const std::shared_ptr<const AudioClip>& clip, double offset, bool loop, float gain,
               float pitch);
    void Apply(int channel, float gain, float pitch, bool loop, bool paused);
    ALuint SourceId(int channel) const;
    // Frees the buffers of clips that nothing holds any more.
    void CollectUnusedBuffers();
    // A loopback device only: mixes the next `frames` stereo frames as floats, unclamped.
    bool Render(float* interleaved, int frames);
    bool loopback() const { return loopback_; }

private:
    struct Channel {
        ALuint source = 0;
        bool inUse = false;
        float gain = -1.0f;
        float pitch = -1.0f;
        bool loop = false;
        bool paused = false;
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    AlBackend(ALCdevice* device, ALCcontext* context, bool loopback);
    bool MakeChannels(int count);
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    static float AlPitch(float pitch);

    ALCdevice* device_;
    ALCcontext* context_;
    std::string deviceName_;
    bool canTellDisconnect_ = false;
    bool loopback_ = false;
    std::vector<Channel> channels_;
    std::unordered_map<uint64_t, Buffer> buffers_;
};

}  // namespace qv
