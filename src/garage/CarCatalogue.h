#pragma once

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "garage/CarScriptable.h"
#include "garage/GenericCarModifiers.h"

namespace qv {

class GarageAssets;

// The authored car data as loaded at start-up: the catalogue, the shared parts and the
// preset paint colours, ready to be authored on the GarageAssets object.
struct CarCatalogue {
    std::shared_ptr<const CarScriptable> cars;
    std::shared_ptr<const GenericCarModifiers> modifiers;
    std::vector<glm::vec4> presetCarColors;

    void AuthorOn(GarageAssets& assets) const;

    // The catalogue the game loaded; null before start-up has loaded one.
    static const CarCatalogue* current();
    static void SetCurrent(CarCatalogue catalogue);
};

}  // namespace qv
