/*
 * Compiles a vertex and a fragment text into a linked GL program and sets its uniforms by name.
 * Build returns null with the messages in *log if any stage fails, so an existing ShaderProgram is
 * a linked one. The setters write to whichever program is bound, while Location looks names up in
 * this one, so Use has to come before Set.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GraphicsDevice.h"

namespace qv {

namespace {

// GL reports a length of 0 when there is no log; the extra zero byte still makes that a valid,
// empty string.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, const std::string& source, std::string* log) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (log) *log += (stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::string ShaderProgram::WithVersion(std::string_view body, bool gles) {
    std::string out = gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
    out += body;
    return out;
}

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment, bool gles, std::string* log) {
    std::string errors;
    const GLuint vs = Compile(GL_VERTEX_SHADER, WithVersion(vertex, gles), &errors);
    // Skipped when the vertex stage failed, so the log then holds the vertex messages alone.
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, WithVersion(fragment, gles), &errors) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            errors += "link: " + InfoLog(program, true);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // After linking, the program no longer needs the shader objects. GL keeps attached ones until
    // the program itself is deleted, so these calls only give up our hold on them.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        if (log) *log = std::string(name) + ": " + errors;
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program, GraphicsDevice::contextGeneration()));
}

ShaderProgram::~ShaderProgram() {
    // A name from a lost context means nothing in the new one, where the same number may belong to
    // another program.
    if (generation_ == GraphicsDevice::contextGeneration()) glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, uniform);
    // A name the program lacks, such as one compiled out of a variant, is cached as -1 too. GL
    // ignores writes to location -1, so callers can set the same uniforms on every variant.
    locations_.emplace(uniform, location);
    return location;
}

void ShaderProgram::Set(const char* u, float v) { glUniform1f(Location(u), v); }
void ShaderProgram::Set(const char* u, int v) { glUniform1i(Location(u), v); }
void ShaderProgram::Set(const char* u, glm::vec2 v) { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, glm::vec3 v) { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, glm::vec4 v) { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
void ShaderProgram::Set(const char* u, const glm::vec4* v, int count) {
    glUniform4fv(Location(u), count, glm::value_ptr(*v));
}
void ShaderProgram::Set(const char* u, const glm::mat4& v) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace qv
