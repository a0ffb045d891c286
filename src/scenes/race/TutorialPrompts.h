#pragma once

#include "scenes/TrackData.h"
#include "scenes/race/RaceScreen.h"
#include "scenes/race/TrackBuilder.h"

namespace qv {

// The tutorial race's prompts: each "Prompt" of the track becomes a volume across the road
// that slows the race and shows its wording, with a ring round the button it teaches, and
// the tutorial's hub that hears the player's actions.
void BuildTutorialPrompts(const TrackData& track, const BuiltTrack& built, const RaceScreen& screen);

}  // namespace qv
