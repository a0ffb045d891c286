#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Singleton.h"
#include "garage/CarScriptable.h"
#include "garage/GenericCarModifiers.h"

namespace qv {

// The long-lived holder of the car catalogue, the shared parts and the preset paint colours.
// Made with the menu scene; a copy made when the menu loads again removes itself.
class GarageAssets : public LongLivedSingleton<GarageAssets> {
public:
    // Authored on the object; they never change while the game runs.
    std::shared_ptr<const CarScriptable> cars;
    std::shared_ptr<const GenericCarModifiers> generalCarModifiers;
    std::vector<glm::vec4> presetCarColors;
};

}  // namespace qv
