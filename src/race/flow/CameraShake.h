#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

// Shakes the race camera around its rest position for a while, in real time so that a shake
// keeps its pace in slow motion.
class CameraShake : public Behaviour {
public:
    Transform* camTransform = nullptr;
    float shakeAmount = 0.7f;  // scene units
    glm::vec3 originalPos{0};

    void OnEnable() override;

    void Shake(float duration);
    Routine ShakeCo(float duration);
};

}  // namespace qv
