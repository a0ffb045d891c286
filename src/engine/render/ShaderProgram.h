#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qv {

// A linked vertex and fragment program. Sources are written once without a version line;
// Build adds "#version 330 core" or, for phones, "#version 300 es" with float precision.
class ShaderProgram {
public:
    // Null, with the compiler's log in *log, when a stage fails to compile or link.
    static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                                std::string_view fragment, bool gles, std::string* log = nullptr);
    static std::string WithVersion(std::string_view body, bool gles);

    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    int Location(const char* uniform);
    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, glm::vec2 v);
    void Set(const char* uniform, glm::vec3 v);
    void Set(const char* uniform, glm::vec4 v);
    void Set(const char* uniform, const glm::mat4& v);
    // The first `count` entries of a uniform array.
    void Set(const char* uniform, const glm::vec4* v, int count);

private:
    ShaderProgram(uint32_t program, uint32_t generation) : program_(program), generation_(generation) {}

    uint32_t program_;
    uint32_t generation_;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace qv
