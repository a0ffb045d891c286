#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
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

    void Fit(const CarLayout& layout) const;
};

// A piece of the wrecked body: its box is fitted to the mesh its renderer draws each time the
// wreck shows, not when the car is dressed. Fitting needs the whole mesh, which a race that
// draws nothing (a headless run) otherwise never builds, and most cars never wreck.
class WreckPieceFit : public Behaviour {
public:
    BoxCollider* box = nullptr;
    MeshRenderer* renderer = nullptr;

    void OnEnable() override;
};

}  // namespace qv
