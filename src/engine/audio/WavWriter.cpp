/*
 * Builds a mono or interleaved 16-bit WAV file in one pass: a 44-byte header, then the samples.
 * The sizes come from the sample count before anything is written, so the header never has to be
 * patched afterwards.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace qv {

namespace {

// Shifting the value out byte by byte gives the little-endian order WAV needs on any host:
// 0x12345678 is written as 78 56 34 12.
void PutU32(std::ofstream& out, uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    out.write(reinterpret_cast<const char*>(b), 4);
}

void PutU16(std::ofstream& out, uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    out.write(reinterpret_cast<const char*>(b), 2);
}

}  // namespace

bool WavWriter::Write(const AudioClip& clip, const std::string& path, std::string* error) {
    return WriteSamples(clip.samples(), 1, clip.frequency(), path, error);
}

bool WavWriter::WriteSamples(const std::vector<float>& samples, int channels, int frequency, const std::string& path,
                             std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const auto dataBytes = static_cast<uint32_t>(samples.size() * sizeof(int16_t));
    const auto rate = static_cast<uint32_t>(frequency);
    const auto frameBytes = static_cast<uint16_t>(2 * channels);
    out.write("RIFF", 4);
    // This size leaves out the first 8 bytes of the file, so 44 - 8 = 36 header bytes count; three
    // mono samples give 36 + 6 = 42.
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);  // size of the format block
    PutU16(out, 1);   // integer PCM
    PutU16(out, static_cast<uint16_t>(channels));
    PutU32(out, rate);
    PutU32(out, rate * frameBytes);  // bytes a second
    PutU16(out, frameBytes);
    PutU16(out, 16);  // bits a sample
    out.write("data", 4);
    PutU32(out, dataBytes);
    // Scaling by 32767 keeps both ends within int16_t: 1 gives 32767, -1 gives -32767 and 0.5
    // rounds to 16384.
    for (float s : samples) PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f))));
    // A stream's error state sticks, so one test after the flush also catches earlier failed
    // writes.
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace qv
