#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "engine/render/RenderSettings.h"

namespace qv {

class Light;
class Material;

// Lights a set while it is up: its own sky (which is also what shiny paint reflects), ambient
// light, sun strength and lamps of its own, with the scene's own put back when the set goes.
class StageLighting : public Behaviour {
public:
    // A lamp of the set, placed in the set's own frame (this object's).
    struct Lamp {
        glm::vec3 position{0};  // where it stands
        glm::vec4 color{1};
        float intensity = 1;
        float range = 10;       // where its light has faded to nothing, in the set's units
    };

    std::shared_ptr<Material> sky;
    float ambientIntensity = 1;
    glm::vec4 ambientLight{0.45f, 0.5f, 0.58f, 1};
    float sunIntensity = 1;
    std::vector<Lamp> lamps;  // the renderer lights with the first RenderSettings::maxExtraLights

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Kept {
        std::shared_ptr<Material> sky;
        float ambientIntensity = 1;
        glm::vec4 ambientLight{1};
        float sunIntensity = 1;
        std::vector<ExtraLight> extraLights;
    };
    void LightLamps() const;
    Kept kept_;
    bool applied_ = false;
};

}  // namespace qv
