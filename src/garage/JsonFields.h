#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

namespace qv {

// Reads the fields of one authored JSON file and keeps the first thing wrong with it, as
// "<file>: field <path> <problem>". After a failure every read returns a harmless default,
// so a reader can go on and check ok() once at the end.
class JsonFields {
public:
    static constexpr size_t maxListSize = 1000;

    explicit JsonFields(std::filesystem::path file) : file_(std::move(file)) {}

    // The file's top-level object, or nothing (and the failure) when it cannot be read.
    std::optional<nlohmann::json> ReadFile();

    const nlohmann::json* Member(const nlohmann::json& object, std::string_view key, const std::string& path);
    // A list of minSize..maxSize entries; the upper bound keeps a damaged file from asking for
    // millions of meshes before any later check could see it.
    const nlohmann::json* Array(const nlohmann::json& object, std::string_view key, const std::string& path,
                                size_t minSize = 0, size_t maxSize = maxListSize);
    const nlohmann::json* Object(const nlohmann::json& object, std::string_view key, const std::string& path);
    std::string Text(const nlohmann::json& object, std::string_view key, const std::string& path);
    bool Flag(const nlohmann::json& object, std::string_view key, const std::string& path);
    int Integer(const nlohmann::json& object, std::string_view key, const std::string& path, int min, int max);
    float Number(const nlohmann::json& object, std::string_view key, const std::string& path, float min, float max);
    float Number(const nlohmann::json& value, const std::string& path, float min, float max);
    // A list of red, green, blue and alpha in 0..1 (alpha may be left out when `alphaOptional`).
    glm::vec4 Color(const nlohmann::json& value, const std::string& path, bool alphaOptional = false);
    glm::vec4 Color(const nlohmann::json& object, std::string_view key, const std::string& path, bool alphaOptional = false);

    void Fail(const std::string& path, const std::string& problem);
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

    static std::string Join(const std::string& path, std::string_view key);
    static std::string Index(const std::string& path, size_t index);

private:
    std::filesystem::path file_;
    std::string error_;
};

}  // namespace qv
