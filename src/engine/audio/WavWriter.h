#pragma once

#include <string>
#include <vector>

namespace qv {

class AudioClip;

// Writes 16-bit PCM WAV files: a clip (mono), or a rendered mix, for listening and measuring.
class WavWriter {
public:
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path, std::string* error = nullptr);
    // Float samples, interleaved when there is more than one channel, clamped to 16 bits.
    static bool WriteSamples(const std::vector<float>& samples, int channels, int frequency, const std::string& path,
                             std::string* error = nullptr);
};

}  // namespace qv
