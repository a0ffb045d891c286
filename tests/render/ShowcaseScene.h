#pragma once

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace qv::test {

// A small race-track scene for the screenshot tests: road, grass, cars in three finishes,
// a ramp, trees, a sky with a sun and fog towards the horizon.
struct ShowcaseScene {
    Camera* camera = nullptr;
    GameObject* shadedCar = nullptr;   // its back faces the sun, its left side does not
    GameObject* smoothBall = nullptr;  // same colour, smooth finish
    GameObject* roughBall = nullptr;   // same colour, rough finish
    std::shared_ptr<Material> sky;

    static ShowcaseScene Build();
};

}  // namespace qv::test
