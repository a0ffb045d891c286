// Writes every sound of the SoundBank into a folder as <name>.wav, for listening and for sox.
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "frontend/SoundBank.h"
#include "engine/audio/WavWriter.h"

// Returns 2 for wrong usage and 1 when the folder or a file cannot be written. The first failed
// clip ends the run, and the files written before it stay.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // A folder that already exists is not an error. The error code overload reports failure
    // through ec instead of throwing.
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot make %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    for (const auto& clip : qv::SoundBank::Shared().clips()) {
        const std::string path = (dir / (clip->name() + ".wav")).string();
        std::string error;
        if (!qv::WavWriter::Write(*clip, path, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        std::printf("%s  %.3f s\n", path.c_str(), static_cast<double>(clip->length()));
    }
    return 0;
}
