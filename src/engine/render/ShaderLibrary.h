#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/render/ShaderProgram.h"

namespace qv {

enum class ShaderId { Lit, Unlit, Sky, Billboard, Post, ShadowDepth, Glow, Count };

// Parts of a program that can be left out of it. A software renderer runs both sides of every
// branch, so a part that a frame or a material does not use is compiled out rather than skipped
// at run time. A variant without a part draws the same picture as the full program does when
// that part has nothing to do.
enum ShaderFeature : uint32_t {
    kShaderShadows = 1u << 0,      // lit: the sun's shadow map is read
    kShaderMetal = 1u << 1,        // lit: the finish is metallic above 0
    kShaderSharpSky = 1u << 2,     // lit: the finish is smooth enough to mirror the sky's shape
    kShaderSmoothEdges = 1u << 3,  // post: the edges are smoothed
    kShaderBloom = 1u << 4,        // post: the glow
    kShaderRadialBlur = 1u << 5,   // post: the speed blur
    kShaderExtraLights = 1u << 6,  // lit: a set's own lights besides the sun
    kShaderTexture = 1u << 7,      // lit, unlit: the material's texture is read
    kShaderScreenSized = 1u << 8,  // post: the scene is as big as the screen, pixel for pixel
};
constexpr uint32_t kAllShaderFeatures = (1u << 9) - 1;
// Above this smoothness a lit finish mirrors the sky's shape (handed to the lit program as a
// constant of the same name).
constexpr float kSharpSkySmoothness = 0.3f;

struct ShaderSource {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// The renderer's programs, built for the live context. The sources keep to what GLSL 3.30
// and GLSL ES 3.00 share, so the same text runs on desktops and phones.
class ShaderLibrary {
public:
    static const ShaderSource& Source(ShaderId id);

    // The program with only the parts in `features` (ShaderFeature bits), as text for the compiler.
    static std::string Defines(uint32_t features);
    static std::unique_ptr<ShaderProgram> Build(ShaderId id, uint32_t features, bool gles, std::string* log);

    // False, with every compiler message in *log, when any full program fails.
    bool Load(bool gles, std::string* log = nullptr);
    // The full program, with every part.
    ShaderProgram& Get(ShaderId id) { return *programs_[static_cast<size_t>(id)]; }
    // The program with only those parts, built when first asked for.
    ShaderProgram& Get(ShaderId id, uint32_t features);

private:
    std::array<std::unique_ptr<ShaderProgram>, static_cast<size_t>(ShaderId::Count)> programs_;
    std::map<std::pair<ShaderId, uint32_t>, std::unique_ptr<ShaderProgram>> variants_;
    bool gles_ = false;
};

}  // namespace qv
