#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Light;
class Material;

// Lights a set while it is up: its own sky (which is also what shiny paint reflects), ambient
// light and sun strength, with the scene's own put back when the set goes.
class StageLighting : public Behaviour {
public:
    std::shared_ptr<Material> sky;
    float ambientIntensity = 1;
    glm::vec4 ambientLight{0.45f, 0.5f, 0.58f, 1};
    float sunIntensity = 1;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Kept {
        std::shared_ptr<Material> sky;
        float ambientIntensity = 1;
        glm::vec4 ambientLight{1};
        float sunIntensity = 1;
    };
    Kept kept_;
    bool applied_ = false;
};

}  // namespace qv
