#pragma once

#include <array>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qv {

class Camera;
class ShaderProgram;

// One camera's view for this frame.
struct FrameView {
    const Camera* camera = nullptr;
    glm::mat4 view{1};
    glm::mat4 projection{1};
    glm::mat4 viewProj{1};
    glm::vec3 position{0};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::ivec4 viewport{0};  // x, y, width, height in pixels of the target
    uint32_t cullingMask = ~0u;
    glm::vec4 frustum[6];    // planes, inside where dot(plane.xyz, p) + plane.w >= 0

    static FrameView From(const Camera& camera, glm::ivec4 viewport);
    // A view that no camera owns (the sun's, for its shadow map), with its culling planes.
    static FrameView FromMatrices(const glm::mat4& view, const glm::mat4& projection, glm::ivec4 viewport);
    // False when the box lies wholly outside the view.
    bool Sees(glm::vec3 min, glm::vec3 max) const;
};

// The texture unit the lit programs read the shadow map from (unit 0 is the material's).
constexpr int kShadowMapUnit = 1;

// The sun, the sky and the fog as the shaders see them this frame, from RenderSettings and Light.
struct FrameLighting {
    glm::vec3 sunDirection{0.3f, 0.8f, 0.5f};  // towards the sun
    glm::vec3 sunColor{0};                      // linear colour times intensity
    glm::vec3 skyTop{0.5f};
    glm::vec3 skyHorizon{0.5f};
    glm::vec3 skyBottom{0.5f};
    glm::vec3 skySunColor{1};
    float sunSize = 0.035f;
    float sunIntensity = 1;
    float ambient = 1;
    glm::vec4 fog{0};  // mode, start, end, density
    glm::vec3 fogColor{0};
    float fogHorizon = 0;
    bool hasSky = false;
    // The sun's shadow for the camera being drawn: world to map coordinates, and x: 1 when there
    // is a map, y: the receivers' offset along their normals, z: one texel in map units, w: how
    // far from the camera the map reaches.
    glm::mat4 shadowMatrix{1};
    glm::vec4 shadow{0};
    // The set's extra lights as the lit program takes them: xyz towards a far light (w 0) or a
    // near light's position (w 1); rgb its linear colour times intensity, a a near light's range.
    int extraLightCount = 0;
    std::array<glm::vec4, 4> extraLightPosition{};
    std::array<glm::vec4, 4> extraLightColor{};

    static FrameLighting FromScene();
    void TakeExtraLights();
    // The lighting, fog and camera uniforms every scene program shares.
    void Apply(ShaderProgram& program, const FrameView& view) const;
};

}  // namespace qv
