/*
 * Checks what the path names before opening it, then reads the bytes in chunks until the end, an
 * error or the limit. Each failure puts a message in `error` and returns nothing, so a caller
 * never gets half a file.
 */
#include "engine/core/TextFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qv {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string Problem(const std::filesystem::path& file, const std::string& what) { return file.string() + ": " + what; }

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string& error, size_t limit) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = Problem(file, "cannot open: " + (ec ? ec.message() : std::string("no such file")));
        return std::nullopt;
    }
    // A folder opens as a stream on some systems and fails on the first read; say what it is.
    if (std::filesystem::is_directory(status)) {
        error = Problem(file, "is a folder, not a file");
        return std::nullopt;
    }
    // Links are followed, so one to a regular file passes. Pipes and devices stop here, before an
    // fopen that could wait on them.
    if (!std::filesystem::is_regular_file(status)) {
        error = Problem(file, "is not a plain file");
        return std::nullopt;
    }
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
    if (!in) {
        error = Problem(file, std::string("cannot open: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::string text;
    char chunk[1 << 16];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, in.get())) > 0) {
        // Tested before the append, so `text` never outgrows the limit; a file of exactly `limit`
        // bytes is accepted.
        if (text.size() + got > limit) {
            error = Problem(file, "is larger than " + std::to_string(limit >> 20) + " MB");
            return std::nullopt;
        }
        text.append(chunk, got);
    }
    // fread gives 0 both at the end and on failure; ferror tells them apart.
    if (std::ferror(in.get())) {
        error = Problem(file, std::string("cannot be read: ") + std::strerror(errno));
        return std::nullopt;
    }
    return text;
}

}  // namespace qv
