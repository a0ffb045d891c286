#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

// Slides an object from pos1 to pos2 and back, for ever, on the game clock.
class TranslateBackForth : public Behaviour {
public:
    glm::vec3 pos1{0, 0, 0};  // local positions
    glm::vec3 pos2{4, 4, 4};
    float speed = 1;  // trips per second

    void Update() override;

    // Runs from 0 up to length and back down, over and over.
    static float PingPong(float t, float length);
};

}  // namespace qv
