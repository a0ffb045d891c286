#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qv {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// A light besides the sun, for a set that is lit on its own (a studio's key and rim lights). A
// far light shines along `direction`, as the sun does; a near one shines from `position` and
// fades to nothing at `range`. Extra lights cast no shadows.
struct ExtraLight {
    enum class Kind { Far, Near };
    Kind kind = Kind::Near;
    glm::vec3 position{0};            // world, near lights
    glm::vec3 direction{0, -1, 0};    // world, the way the light travels, far lights
    glm::vec4 color{1};
    float intensity = 1.0f;
    float range = 10.0f;              // world units, near lights
};

// The look of the scene as a whole: its sky, fog and ambient light. A scene sets these when it
// is built; they hold until something sets them again.
class RenderSettings {
public:
    static inline std::shared_ptr<Material> skybox;  // a MaterialShader::Sky material, or none
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline glm::vec4 fogColor{0.75f, 0.82f, 0.9f, 1};
    static inline float fogStartDistance = 50.0f;
    static inline float fogEndDistance = 400.0f;
    static inline float fogDensity = 0.01f;
    // How far the fog colour reaches into the sky at the horizon, 0..1.
    static inline float fogHorizon = 0.85f;
    // Scales the light that comes from the sky (or from ambientLight when there is no sky).
    static inline float ambientIntensity = 1.0f;
    static inline glm::vec4 ambientLight{0.45f, 0.5f, 0.58f, 1};
    // Lit surfaces take the first maxExtraLights of these; with none they cost nothing.
    static constexpr int maxExtraLights = 4;
    static inline std::vector<ExtraLight> extraLights;

    static void Reset();
};

}  // namespace qv
