#include "engine/audio/WavWriter.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace qv {

namespace {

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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::vector<int16_t> pcm = clip.ToPcm16();
    const auto dataBytes = static_cast<uint32_t>(pcm.size() * sizeof(int16_t));
    const auto rate = static_cast<uint32_t>(clip.frequency());
    out.write("RIFF", 4);
    PutU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutU32(out, 16);        // size of the format block
    PutU16(out, 1);         // integer PCM
    PutU16(out, 1);         // mono
    PutU32(out, rate);
    PutU32(out, rate * 2);  // bytes a second
    PutU16(out, 2);         // bytes a frame
    PutU16(out, 16);        // bits a sample
    out.write("data", 4);
    PutU32(out, dataBytes);
    for (int16_t s : pcm) PutU16(out, static_cast<uint16_t>(s));
    out.flush();
    if (!out) {
        if (error) *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace qv
