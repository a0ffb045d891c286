/*
 * Turns a UiDrawList into OpenGL draw calls with a single shader program. Render saves the
 * caller's GL state, uploads the whole list's vertices and indices at once, then draws it command
 * by command, each with its own scissor box and texture. Textures are looked up by serial in
 * textures_, uploaded when new or changed, and stamped with the frame that used them; DropUnused
 * compares that stamp with frame_ to free the idle ones. If the program does not build, its name
 * stays 0 and Render draws nothing.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiTexture.h"

namespace qv {

namespace {

// A texture not drawn for this many frames goes back to the driver.
constexpr int64_t kUnusedFramesKept = 300;

// The text has no #version line because ShaderSource puts one in front. The locations must match
// the order of the attribute table in CreateBuffers. Positions come in pixels from the lower-left
// corner and are mapped to -1..1: x = 480 in a 1920 wide viewport gives 480 / 1920 * 2 - 1 = -0.5.
const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalf;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out vec2 vLocal;
out vec2 vHalf;
out vec4 vShape;
out vec4 vFill;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalf = aHalf;
    vShape = aShape;
    vFill = aFill;
    gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Shapes are signed distances in pixels (negative inside), anti-aliased over one pixel or
// blurred over `softness`; fills cut the quad along an axis or sweep it round its centre.
const char* kFragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec2 vLocal;
in vec2 vHalf;
in vec4 vShape;
in vec4 vFill;
uniform sampler2D uTexture;
out vec4 fragColor;
const float PI = 3.14159265;

float RoundedBox(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float Coverage(float d, float softness) {
    if (softness > 1.0) return 1.0 - smoothstep(-0.5 * softness, 0.5 * softness, d);
    return clamp(0.5 - d, 0.0, 1.0);
}

float ShapeMask() {
    if (vShape.x < 0.0) return 1.0;
    float r = min(vShape.x, min(vHalf.x, vHalf.y));
    float d = RoundedBox(vLocal, vHalf, r);
    float m = Coverage(d, vShape.w);
    if (vShape.y > 0.0) m *= 1.0 - Coverage(d + vShape.y, vShape.w);
    return m;
}

float RayDistance(vec2 p, vec2 dir) {
    return dot(p, dir) > 0.0 ? abs(p.x * dir.y - p.y * dir.x) : length(p);
}

float RadialMask(float amount) {
    float origin = floor(vFill.z + 0.5);
    float start = origin < 0.5 ? -0.5 * PI : origin < 1.5 ? 0.0 : origin < 2.5 ? 0.5 * PI : PI;
    float turn = vFill.w > 0.5 ? -1.0 : 1.0;
    float sweep = amount * 2.0 * PI;
    float a = mod((atan(vLocal.y, vLocal.x) - start) * turn, 2.0 * PI);
    float end = start + turn * sweep;
    float d = min(RayDistance(vLocal, vec2(cos(start), sin(start))), RayDistance(vLocal, vec2(cos(end), sin(end))));
    return a <= sweep ? clamp(0.5 + d, 0.0, 1.0) : clamp(0.5 - d, 0.0, 1.0);
}

float FillMask() {
    float amount = vFill.x;
    float method = vFill.y;
    if (method < 0.5 || amount >= 1.0) return 1.0;
    if (amount <= 0.0) return 0.0;
    if (method > 2.5) return RadialMask(amount);
    bool across = method < 1.5;
    float pos = across ? vLocal.x : vLocal.y;
    float halfLength = across ? vHalf.x : vHalf.y;
    float along = vFill.z > 0.5 ? halfLength - pos : pos + halfLength;
    return clamp(amount * 2.0 * halfLength - along + 0.5, 0.0, 1.0);
}

void main() {
    vec4 t = texture(uTexture, vUv);
    if (vShape.z < -0.5) t = vec4(1.0);
    vec4 c = vShape.z > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
    c.a *= ShapeMask() * FillMask();
    if (c.a <= 0.0) discard;
    fragColor = c;
}
)";

// Returns 0 on failure, with the driver's log in error if the caller passed one; the failed shader
// is deleted here, so the caller has nothing to free. The log is cut to what fits in the buffer.
unsigned Compile(GLenum type, const std::string& source, std::string* error) {
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return s;
    char log[2048] = {};
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteShader(s);
    return 0;
}

// The GL state the UI changes, put back after drawing.
struct SavedState {
    // Filled by the constructor and written back by the destructor, so a local of this type
    // restores the state at the end of its scope.
    GLint program, vao, arrayBuffer, texture, activeTexture;
    GLint viewport[4];
    GLint blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha;
    GLboolean blend, depthTest, cullFace, scissorTest;

    SavedState() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The 2D texture binding belongs to the active unit. The caller's unit is read first, then
        // unit 0 is selected, because that is the one Render draws with and whose binding has to
        // be kept.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        cullFace = glIsEnabled(GL_CULL_FACE);
        scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    }
    ~SavedState() {
        // Capabilities are switched with glEnable and glDisable, so each saved flag is turned back
        // into one of the two calls.
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depthTest);
        set(GL_CULL_FACE, cullFace);
        set(GL_SCISSOR_TEST, scissorTest);
        glBlendFuncSeparate(blendSrcRgb, blendDstRgb, blendSrcAlpha, blendDstAlpha);
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        // Unit 0 is still active here, so the texture goes back where it was read from; switching
        // to the caller's unit first would put it on the wrong one.
        glBindTexture(GL_TEXTURE_2D, texture);
        glActiveTexture(activeTexture);
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer);
        // The element buffer binding is part of the vertex array object, so binding the caller's
        // one brings its index buffer back too.
        glBindVertexArray(vao);
        glUseProgram(program);
    }
};

}  // namespace

// GLSL wants #version ahead of the other code, so the header leads. The ES header also sets a
// default float precision, which ES fragment shaders lack. The bodies are shared by both dialects.
std::string UiRenderer::ShaderSource(bool vertex, bool es) {
    const std::string header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    return header + (vertex ? kVertexBody : kFragmentBody);
}

// The fragment shader is not compiled when the vertex shader fails, so the log left in error is
// that of the first stage that broke. On each failing path the shaders or the program made so far
// are deleted before 0 is returned.
unsigned UiRenderer::BuildProgram(bool es, std::string* error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, ShaderSource(true, es), error);
    const GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, ShaderSource(false, es), error) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion and lives as long as the program
    // needs it, so both can be let go here whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    char log[2048] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteProgram(p);
    return 0;
}

UiRenderer::UiRenderer() {
    std::string error;
    program_ = BuildProgram(false, &error);
    // Leaving early keeps program_ at 0, so ready() is false, Render returns before it touches GL,
    // and the buffers are never made.
    if (!program_) {
        Log::Error("ui: the UI shader does not build: " + error);
        return;
    }
    viewportUniform_ = glGetUniformLocation(program_, "uViewport");
    textureUniform_ = glGetUniformLocation(program_, "uTexture");
    CreateBuffers();
}

// Each name is tested because some may be 0: after a failed build the buffers were never made, and
// after AbandonContext everything is zeroed, so no GL call is made without a context.
UiRenderer::~UiRenderer() {
    for (auto& [serial, t] : textures_) glDeleteTextures(1, &t.name);
    if (white_) glDeleteTextures(1, &white_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Zeroing program_ also makes ready() false, so later Render calls do nothing; this object does
// not build its resources again.
void UiRenderer::AbandonContext() {
    textures_.clear();
    program_ = vao_ = vbo_ = ebo_ = white_ = 0;
}

void UiRenderer::CreateBuffers() {
    // The caller's vertex array is remembered, since the constructor runs outside a SavedState.
    GLint oldVao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &oldVao);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer is recorded in the bound vertex array, so this has to come after vao_ is
    // bound and before it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    struct Attribute {
        GLint size;
        size_t offset;
    };
    // The position in this table is the attribute location in the vertex shader, and size is the
    // number of floats. Reordering either side alone would feed the shader the wrong fields.
    const Attribute attributes[] = {
        {2, offsetof(UiVertex, position)}, {2, offsetof(UiVertex, uv)},    {4, offsetof(UiVertex, color)},
        {2, offsetof(UiVertex, local)},    {2, offsetof(UiVertex, half)},  {4, offsetof(UiVertex, shape)},
        {4, offsetof(UiVertex, fill)},
    };
    for (GLuint i = 0; i < std::size(attributes); ++i) {
        glEnableVertexAttribArray(i);
        // The pointer argument is a byte offset into the array buffer bound at this moment, so
        // vbo_ must be bound before the loop.
        glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                              reinterpret_cast<const void*>(attributes[i].offset));
    }
    glBindVertexArray(oldVao);
    // One white texel stands in for commands without a texture: multiplied by the vertex colour,
    // it leaves that colour unchanged.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps; with just level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void UiRenderer::Render(const UiDrawList& list, glm::ivec2 viewport) {
    // Counted before the early return, so frames with nothing to draw also age the textures,
    // though they are freed only in a frame that gets past it.
    ++frame_;
    if (!ready() || list.commands().empty() || viewport.x <= 0 || viewport.y <= 0) return;
    // Must stay a named local: its destructor puts the state back when Render returns, after
    // DropUnused.
    const SavedState saved;
    glViewport(0, 0, viewport.x, viewport.y);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up in the framebuffer. Source alpha 0.5 over
    // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75; with the colour factors it would be 0.25 + 0.25 = 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniform2f(viewportUniform_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    glUniform1i(textureUniform_, 0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The whole list goes up in one piece and replaces last frame's data; the commands below then
    // draw ranges of it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)), list.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)), list.indices().data(), GL_STREAM_DRAW);
    for (const UiDrawCommand& cmd : list.commands()) {
        if (cmd.clip) {
            const UiRect& c = *cmd.clip;
            glEnable(GL_SCISSOR_TEST);
            // The box is rounded outwards to whole pixels, so a partly covered edge pixel is kept.
            // With c.x = 10.4 and width 5.2, x is 10, the right edge ceil(15.6) is 16, and the
            // scissor is 6 wide.
            const GLint x = static_cast<GLint>(std::floor(c.x)), y = static_cast<GLint>(std::floor(c.y));
            glScissor(x, y, static_cast<GLint>(std::ceil(c.x + c.width)) - x, static_cast<GLint>(std::ceil(c.y + c.height)) - y);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, TextureName(cmd.texture));
        // With an element buffer bound, the last argument is a byte offset: firstIndex 6 starts at
        // byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(cmd.firstIndex * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    DropUnused();
}

// A missing texture becomes the white one, and a wrapped one is used by its own GL name and is
// neither uploaded nor freed here. Others are keyed by serial, not address, so a new texture at a
// reused address cannot be taken for an old one. A slot just made has name 0, which forces the
// first upload.
unsigned UiRenderer::TextureName(const UiTexture* texture) {
    if (!texture) return white_;
    if (texture->externalName()) return texture->externalName();
    Uploaded& slot = textures_[texture->serial()];
    if (slot.name == 0 || slot.version != texture->version()) Upload(*texture, slot);
    slot.lastFrame = frame_;
    return slot.name;
}

// The first upload allocates storage and sets the sampling; later ones overwrite the same storage,
// which relies on a texture keeping its size and format.
void UiRenderer::Upload(const UiTexture& t, Uploaded& slot) {
    const bool fresh = slot.name == 0;
    if (fresh) glGenTextures(1, &slot.name);
    glBindTexture(GL_TEXTURE_2D, slot.name);
    const bool rgba = t.format() == UiTextureFormat::Rgba8;
    // Rows are tightly packed, while GL by default expects each to start on a multiple of 4 bytes.
    // An R8 picture 5 wide would be read with 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh) {
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_R8, t.width(), t.height(), 0, rgba ? GL_RGBA : GL_RED,
                     GL_UNSIGNED_BYTE, t.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Without clamping, linear filtering at the border would blend in texels from the opposite
        // edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, t.pixels().data());
    }
    // 4 is GL's default, put back here because SavedState does not cover it.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Recording the version stops the next draw from uploading again until the texture changes.
    slot.version = t.version();
}

void UiRenderer::DropUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last drawn in frame 10 is kept through frame 310 and dropped in frame 311. If
        // it is drawn again later, TextureName finds no slot and uploads it anew.
        if (frame_ - it->second.lastFrame > kUnusedFramesKept) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace qv
