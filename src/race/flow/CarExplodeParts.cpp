/*
 * Enabling puts the pieces in their stored pose with physics off and frees them a frame later;
 * disabling resets them again. The four lists are parallel, one index per piece.
 */
#include "race/flow/CarExplodeParts.h"

#include <algorithm>

#include "engine/physics/Rigidbody.h"

namespace qv {

void CarExplodeParts::OnEnable() {
    PutRestPose();
    StartRoutine(ReleasePartsCo());
}

void CarExplodeParts::OnDisable() { PutRestPose(); }

// The last flight's motion is dropped too, so every wreck flies apart from rest.
void CarExplodeParts::PutRestPose() {
    // The shortest list sets the limit: with 5 parts but 4 bodies, the fifth part is not reset.
    const size_t n = std::min({parts.size(), positions.size(), rotations.size(), rbs.size()});
    for (size_t i = 0; i < n; ++i) {
        if (parts[i]) {
            parts[i]->localPosition = positions[i];
            parts[i]->SetLocalEulerAngles(rotations[i]);
        }
        if (Rigidbody* rb = rbs[i]) {
            rb->isKinematic = true;
            rb->velocity = glm::vec3(0);
            rb->angularVelocity = glm::vec3(0);
        }
    }
}

Routine CarExplodeParts::ReleasePartsCo() {
    co_await NextFrame();
    for (Rigidbody* rb : rbs) {
        if (rb) rb->isKinematic = false;
    }
}

}  // namespace qv
