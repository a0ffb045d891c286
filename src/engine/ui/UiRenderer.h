#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <glm/vec2.hpp>

namespace qv {

class UiDrawList;
class UiTexture;

// Draws a UiDrawList with OpenGL 3.3 core (GLSL ES 3.00 on phones) into whatever framebuffer is
// bound, over what is already there, and puts back the GL state it changes. It owns the GL copies
// of the UI's textures and must be made and destroyed with the context current.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    bool ready() const { return program_ != 0; }
    // The context is already gone: forget the GL names instead of deleting them.
    void AbandonContext();
    void Render(const UiDrawList& list, glm::ivec2 viewport);

    static std::string ShaderSource(bool vertex, bool es);
    // Compiles and links the UI program in the current context: its name, or 0 with the log.
    static unsigned BuildProgram(bool es, std::string* error);

private:
    struct Uploaded {
        unsigned name = 0;
        uint64_t version = 0;
        int64_t lastFrame = 0;
    };

    void CreateBuffers();
    unsigned TextureName(const UiTexture* texture);
    void Upload(const UiTexture& texture, Uploaded& slot);
    void DropUnused();

    unsigned program_ = 0;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    unsigned ebo_ = 0;
    unsigned white_ = 0;
    int viewportUniform_ = -1;
    int textureUniform_ = -1;
    std::unordered_map<uint64_t, Uploaded> textures_;
    int64_t frame_ = 0;
};

}  // namespace qv
