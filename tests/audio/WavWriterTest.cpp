/*
 * Writes a tiny clip to a temporary file, reads the bytes back, and checks the header fields by
 * offset and the samples by value. A second test checks that a failed write returns false and
 * names the path.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavWriter.h"

namespace qv::test {
namespace {

// Reads little-endian from the highest byte down, whatever the host's byte order. The unsigned
// cast keeps bytes above 127 from being sign-extended.
uint32_t U32(const std::vector<char>& b, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

uint16_t U16(const std::vector<char>& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

TEST(WavWriter, WritesA16BitMonoPcmFileOfTheClip) {
    const AudioClip clip("t", {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 2.0f});
    const auto path = std::filesystem::temp_directory_path() / "qv_wav_writer_test.wav";
    ASSERT_TRUE(WavWriter::Write(clip, path.string()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> b{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    // A 44-byte header, then six samples of two bytes.
    ASSERT_EQ(b.size(), 44u + 12u);
    EXPECT_EQ(std::string(b.data(), 4), "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 56 - 8 = 48.
    EXPECT_EQ(U32(b, 4), 36u + 12u);
    EXPECT_EQ(std::string(b.data() + 8, 8), "WAVEfmt ");
    EXPECT_EQ(U16(b, 20), 1);      // PCM
    EXPECT_EQ(U16(b, 22), 1);      // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    // Bytes per second: 44100 samples of 2 bytes.
    EXPECT_EQ(U32(b, 28), 88200u);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.data() + 36, 4), "data");
    EXPECT_EQ(U32(b, 40), 12u);
    // The scale is 32767 both ways, so -1 gives -32767. Half of it, 16383.5, rounds to 16384.
    const int16_t expected[] = {0, 16384, -16384, 32767, -32767, 32767};  // clamped at full scale
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(static_cast<int16_t>(U16(b, 44 + 2 * i)), expected[i]) << i;
    }
}

TEST(WavWriter, ReportsAPathItCannotWrite) {
    const AudioClip clip("t", {0.0f});
    std::string error;
    EXPECT_FALSE(WavWriter::Write(clip, "/nonexistent-dir/x.wav", &error));
    EXPECT_NE(error.find("/nonexistent-dir/x.wav"), std::string::npos);
}

}  // namespace
}  // namespace qv::test
