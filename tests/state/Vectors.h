#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace qv::test {

// The stored-record samples made on the platform the first records come from.
class Vectors {
public:
    static std::filesystem::path Dir() { return QV_SAVE_VECTORS_DIR; }
    static bool Present() { return std::filesystem::is_regular_file(Dir() / "passphrase.txt"); }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Blob(const std::string& name) { return Read(Dir() / (name + ".blob")); }
    static std::string Expected(const std::string& name) { return Read(Dir() / (name + ".expected.xml")); }
    static std::string Passphrase() { return Read(Dir() / "passphrase.txt"); }
};

}  // namespace qv::test

// The samples are part of the checkout, so a missing one fails the test rather than skipping it.
#define QV_REQUIRE_VECTORS()                                                                      \
    ASSERT_TRUE(::qv::test::Vectors::Present())                                                   \
        << "save vectors not found at " << ::qv::test::Vectors::Dir().string()
