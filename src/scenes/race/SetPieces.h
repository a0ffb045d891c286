#pragma once

#include <vector>

#include "scenes/TrackData.h"
#include "scenes/race/TrackBuilder.h"
#include "scenes/race/TrackItems.h"

namespace qv {

class AnimationTrigger;

// What changes from race to race on a track and what stages its moments: mirrored boosts,
// the missing ramp, the alternative stretches, the cinematic landmark sets with their skies
// and rock colours, and the set pieces that fall, blow up or light the sky as the player
// passes, some in slow motion with a camera move round the car.
// Gives the set pieces' triggers, for the race to add the sounds that slow with them.
std::vector<AnimationTrigger*> BuildSetPieces(const TrackData& track, const TrackTheme& theme, const BuiltTrack& built,
                    const BuiltItems& items);

}  // namespace qv
