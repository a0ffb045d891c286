#pragma once

#include "engine/core/Behaviour.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/SplinePath.h"

namespace qv {

class TrackPath;

// Carries its object along a track path: each frame the distance grows by speed times the
// frame's game time, and the object is put at that point of the path and given the path's
// orientation there (so on the way back of a Reverse path it keeps facing the path's forward).
class TrackPathFollower : public Behaviour {
public:
    TrackPath* trackPath = nullptr;
    EndOfPathInstruction endOfPathInstruction = EndOfPathInstruction::Loop;
    float speed = 5;              // path units per second
    float distanceTravelled = 0;  // from the start of the path; others read and write it

    void Update() override;

private:
    SplinePath::Cursor cursor_;  // where this follower's last lookup landed
};

}  // namespace qv
