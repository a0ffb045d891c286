#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "garage/CarScriptable.h"
#include "garage/GenericCarModifiers.h"

namespace qv {

// The long-lived holder of the car catalogue, the shared parts and the preset paint colours.
// Made with the menu scene; a copy made when the menu loads again removes itself.
class GarageAssets : public Behaviour {
public:
    static inline GarageAssets* instance = nullptr;

    // Authored on the object; they never change while the game runs.
    std::shared_ptr<const CarScriptable> cars;
    std::shared_ptr<const GenericCarModifiers> generalCarModifiers;
    std::vector<glm::vec4> presetCarColors;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace qv
