#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"

namespace qv {

// Where one car's shared parts sit on the model: the wheel centres and sizes, the roof and
// deck mounts of the roof vent and spoiler, the brake lights and the body's box. Car bodies
// differ in size, so the model's slots are moved to these points whenever it is dressed.
struct CarLayout {
    static constexpr int wheelCount = 4;  // front left, front right, rear left, rear right

    std::array<glm::vec3, wheelCount> wheelPositions{};
    std::array<glm::vec3, wheelCount> wheelScales{glm::vec3(1), glm::vec3(1), glm::vec3(1), glm::vec3(1)};
    glm::vec3 roofventPosition{0};
    glm::vec3 roofventScale{1};
    glm::vec3 spoilerPosition{0};
    glm::vec3 spoilerScale{1};
    std::array<glm::vec3, 2> brakeLightPositions{};
    glm::vec3 brakeLightSize{0.3f, 0.1f, 0.04f};
    Bounds body;  // body shell, ground to roof
};

}  // namespace qv
