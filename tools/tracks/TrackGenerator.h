#pragma once

#include <cstdint>
#include <string>

#include "scenes/TrackData.h"

namespace qv {

// What shapes one generated track.
struct TrackRecipe {
    std::string name;
    std::string theme;
    uint32_t seed = 1;
    float length = 5000;        // path units to the finish line
    float twistiness = 0.5f;    // 0 gentle sweepers .. 1 hairpins
    float hilliness = 0.5f;     // 0 flat .. 1 rolling hills
    int opponents = 5;
    bool tutorial = false;      // a short track with a few well-spaced lessons
};

// Lays out a winding road that never crosses itself and places corner markers where it
// bends, boost pick-ups, ramps, road impacts, explosion obstacles, trucks and the finish line.
TrackData GenerateTrack(const TrackRecipe& recipe);

}  // namespace qv
