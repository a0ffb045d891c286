/*
 * Gives a new record its starting values: per-car looks from fixed tables, locked cars except the
 * first, and no completed career levels. SaveMigration lays stored entries over these same values,
 * so they are also what a car missing from an older record receives.
 */
#include "state/SaveState.h"

#include <array>

namespace qv {

namespace {

using CarTable = std::array<int32_t, SaveState::carCount>;

// The looks each car starts with, entry 0 first.
constexpr CarTable bodyTopDefaults = {0, 1, 2, 3, 4, 2, 4};
// Serves both head and rear lights.
constexpr CarTable lightDefaults = {0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2,
                                    3, 4, 0, 5, 1, 2, 3, 6, 7, 8, 9, 0, 1, 2, 3, 4, 0, 5, 1, 2, 3};
constexpr CarTable wheelDefaults = {0, 1, 2, 3, 5, 6, 8, 2, 7, 9, 8, 2, 3, 4, 6, 8, 2, 1, 0, 1, 2,
                                    3, 4, 7, 9, 8, 2, 3, 6, 8, 2, 1, 0, 1, 2, 3, 4, 7, 9, 8, 2, 3};
// Close to the wheel table but not equal: entry 7 is 3 here and 2 there.
constexpr CarTable rimDefaults = {0, 1, 2, 3, 5, 6, 8, 3, 7, 9, 8, 2, 3, 4, 6, 8, 2, 1, 0, 1, 2,
                                  3, 4, 7, 9, 8, 2, 3, 6, 8, 2, 1, 0, 1, 2, 3, 6, 9, 8, 2, 3, 4};
constexpr CarTable roofVentDefaults = {1, 1, 2, 3, 5, 6, 8, 4, 7, 9, 8, 2, 3, 4, 6, 8, 2, 1, 3, 4, 5,
                                       6, 7, 9, 8, 2, 3, 5, 6, 8, 2, 1, 3, 4, 5, 6, 7, 9, 8, 2, 3, 5};
constexpr CarTable spoilerDefaults = {1, 1, 2, 3, 5, 6, 8, 5, 7, 9, 8, 2, 3, 4, 6, 8, 2, 1, 3, 4, 5,
                                      6, 7, 9, 8, 2, 3, 5, 6, 8, 2, 1, 3, 4, 5, 6, 8, 9, 8, 2, 3, 4};

// The result has carCount entries even for a table with fewer values listed, because the language
// fills the rest with zeros: bodyTopDefaults lists seven, so entry 7 is 0.
std::vector<int32_t> Copy(const CarTable& table) { return {table.begin(), table.end()}; }

}  // namespace

SaveState::SaveState()
    : carUnlocked(carCount, false),
      carBodyTopSelected(Copy(bodyTopDefaults)),
      carHeadLightSelected(Copy(lightDefaults)),
      carRearLightSelected(Copy(lightDefaults)),
      carColorSelected(carCount, "default"),
      carMaterialSelected(carCount, 0),
      carWheelSelected(Copy(wheelDefaults)),
      carRimSelected(Copy(rimDefaults)),
      carRoofVentSelected(Copy(roofVentDefaults)),
      carSpoilerSelected(Copy(spoilerDefaults)),
      careerLevelsCompleted(seasonCount, 0) {
    carUnlocked[0] = true;  // the one car owned from the start
}

}  // namespace qv
