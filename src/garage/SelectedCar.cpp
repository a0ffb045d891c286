/*
 * Resolves the stored car number against the size of the catalogue loaded at the time of the call,
 * so the answer can change once a catalogue is set.
 */
#include "garage/SelectedCar.h"

#include "garage/GarageAssets.h"
#include "state/SaveState.h"
#include "state/StoredChoice.h"

namespace qv {

int SelectedCar::Index(const SaveState& state) {
    if (!GarageAssets::instance || !GarageAssets::instance->cars) return state.carSelected;
    const size_t count = GarageAssets::instance->cars->carPropertiesScriptables.size();
    return StoredChoice::Index(state.carSelected, count, fallbackCar, "carSelected", "car 0 is shown and raced instead");
}

}  // namespace qv
