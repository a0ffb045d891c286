#pragma once

#include <string>
#include <vector>

#include "scenes/TrackData.h"
#include "scenes/race/TrackBuilder.h"

namespace qv {

class GameObject;

// The placed objects of a track, each under the track's root and named as the cars expect.
struct BuiltItems {
    std::vector<GameObject*> pickUps;     // "Boost"
    std::vector<GameObject*> obstacles;   // "ExplosionObstacle"
    std::vector<GameObject*> ramps;       // "StraightRamp", "LeftRamp", "RightRamp"
    std::vector<GameObject*> trucks;      // roadside trucks, with their truck model under them
    GameObject* finish = nullptr;         // "Finish"
    std::vector<GameObject*> boostPlacements;        // boosts mirrored with even odds each race
    std::vector<GameObject*> removableRamps;         // the ramps of which each race lacks one
    std::vector<std::vector<GameObject*>> segments;  // per alternative stretch, its layouts
};

BuiltItems BuildTrackItems(const TrackData& track, const BuiltTrack& built);

// The road half width and where roadside objects stand, in road units.
float RoadsideLateral(const TrackData& track, float side);

}  // namespace qv
