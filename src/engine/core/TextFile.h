#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace qv {

// Reads a whole file the program was handed (authored data, configuration, scripts) without
// letting the standard streams throw: a folder, a device or a file past the size limit is a
// problem to report, never an abort.
class TextFile {
public:
    // Authored files are at most this large; a track of a few hundred thousand items fits.
    static constexpr size_t maxBytes = 256u << 20;

    // The file's bytes, or nothing with "<file>: <problem>" in `error`.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           size_t limit = maxBytes);
};

}  // namespace qv
