#pragma once

#include <string>

namespace qv {

class AudioClip;

// Writes a clip as a 16-bit mono PCM WAV file, for listening to the synthesised sounds.
class WavWriter {
public:
    // False, with the reason in `error`, when the file cannot be written.
    static bool Write(const AudioClip& clip, const std::string& path, std::string* error = nullptr);
};

}  // namespace qv
