#pragma once

#include <array>
#include <vector>

#include "garage/CarLayout.h"

namespace qv {

class BoxCollider;
class MeshRenderer;
class Transform;

// The places on a car model that move with the body it wears: every car has its own wheel
// size and roof and deck height, so dressing a model puts these where the car needs them.
// A model built by hand may leave any of them empty.
class CarModelFit {
public:
    std::array<Transform*, CarLayout::wheelCount> wheels{};       // front left, front right, rear left, rear right
    std::array<Transform*, CarLayout::wheelCount> looseWheels{};  // holders of the wrecked body's wheels
    Transform* roofvent = nullptr;
    Transform* spoiler = nullptr;
    std::array<Transform*, 2> brakeLights{};
    std::array<Transform*, 2> wheelBurns{};                       // under the rear wheels
    BoxCollider* modelCenter = nullptr;
    // Colliders of the wrecked body's pieces, each fitted to the mesh its renderer draws.
    std::vector<std::pair<BoxCollider*, MeshRenderer*>> pieces;

    void Fit(const CarLayout& layout) const;
};

}  // namespace qv
