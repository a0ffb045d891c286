/*
 * Advances the distance, looks up the pose there and writes it to the transform.
 */
#include "engine/path/TrackPathFollower.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/TrackPath.h"

namespace qv {

void TrackPathFollower::Update() {
    if (!trackPath || !trackPath->path) return;
    // Left unwrapped, since Reverse needs the full distance to tell outward from return.
    distanceTravelled += speed * Time::deltaTime();
    glm::vec3 position;
    glm::quat rotation;
    trackPath->GetPoseAtDistance(distanceTravelled, endOfPathInstruction, position, rotation, cursor_);
    transform()->SetPosition(position);
    transform()->SetRotation(rotation);
}

}  // namespace qv
