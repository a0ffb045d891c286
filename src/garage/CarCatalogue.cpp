/*
 * Keeps one catalogue for the whole program, empty until SetCurrent fills it, and copies a
 * catalogue's contents onto a GarageAssets object.
 */
#include "garage/CarCatalogue.h"

#include <optional>

#include "garage/GarageAssets.h"

namespace qv {

namespace {

std::optional<CarCatalogue>& Current() {
    static std::optional<CarCatalogue> catalogue;
    return catalogue;
}

}  // namespace

void CarCatalogue::AuthorOn(GarageAssets& assets) const {
    assets.cars = cars;
    assets.generalCarModifiers = modifiers;
    assets.presetCarColors = presetCarColors;
}

const CarCatalogue* CarCatalogue::current() {
    const std::optional<CarCatalogue>& c = Current();
    return c ? &*c : nullptr;
}

// A second call assigns over the same object, so pointers from current() then see the new
// contents.
void CarCatalogue::SetCurrent(CarCatalogue catalogue) { Current() = std::move(catalogue); }

}  // namespace qv
