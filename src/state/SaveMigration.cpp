/*
 * Lays a loaded record's per-car and season entries over a fresh record's defaults, then copies
 * the merged arrays back. The loaded record thus takes the fresh one's array lengths, and both
 * records are changed.
 */
#include "state/SaveMigration.h"

#include <tuple>
#include <vector>

namespace qv {

namespace {

// The ten per-car arrays in the order the migration walks them.
constexpr auto perCarArrays = std::make_tuple(
    &SaveState::carUnlocked, &SaveState::carBodyTopSelected, &SaveState::carHeadLightSelected,
    &SaveState::carRearLightSelected, &SaveState::carColorSelected, &SaveState::carMaterialSelected,
    &SaveState::carWheelSelected, &SaveState::carRimSelected, &SaveState::carRoofVentSelected,
    &SaveState::carSpoilerSelected);

// Calls `each` with one member pointer at a time, in tuple order; it must be generic, since the
// arrays differ in element type.
template <class Each>
void ForEachPerCarArray(Each each) {
    std::apply([&](auto... member) { (each(member), ...); }, perCarArrays);
}

}  // namespace

void SaveMigration::Apply(SaveState& loaded, SaveState& fresh) {
    // The stored carUnlocked alone says how many cars are carried over.
    for (size_t i = 0; i < loaded.carUnlocked.size(); ++i) {
        // Both bounds are needed. With three loaded cars and five fresh ones, entries 3 and 4 keep
        // their defaults; loaded entries past the fresh length are dropped.
        ForEachPerCarArray([&](auto member) {
            const auto& from = loaded.*member;
            auto& to = fresh.*member;
            if (i < to.size() && i < from.size()) to[i] = from[i];
        });
    }
    ForEachPerCarArray([&](auto member) { loaded.*member = fresh.*member; });

    std::vector<int32_t>& seasons = fresh.careerLevelsCompleted;
    for (size_t i = 0; i < loaded.careerLevelsCompleted.size(); ++i) {
        if (i < seasons.size()) seasons[i] = loaded.careerLevelsCompleted[i];
    }
    loaded.careerLevelsCompleted = seasons;
}

}  // namespace qv
