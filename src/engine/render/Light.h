#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"

namespace qv {

// The sun: a directional light shining along its object's +z.
class Light : public Component {
public:
    glm::vec4 color{1.0f, 0.96f, 0.88f, 1};
    float intensity = 1.0f;

    ~Light() override;

    // The first live light, or null.
    static Light* sun();
    // The way the light travels, in world space.
    glm::vec3 direction() const;

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;
    void OnComponentDestroy() override;
};

}  // namespace qv
