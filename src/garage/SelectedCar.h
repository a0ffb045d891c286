#pragma once

namespace qv {

class SaveState;

// The catalogue index of the player's car. A stored choice outside the catalogue (a damaged
// record, or one from a build with more cars) gives car 0, the car every player owns, with one
// warning; the record keeps what it holds.
class SelectedCar {
public:
    static constexpr int fallbackCar = 0;

    // Needs the car catalogue of GarageAssets; without one the stored choice is passed on.
    static int Index(const SaveState& state);
};

}  // namespace qv
