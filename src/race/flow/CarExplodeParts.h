#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Rigidbody;

// The broken-apart body a wrecked car shows for a moment: each showing starts its pieces from
// their rest pose, then hands them to the physics so that they fly apart.
class CarExplodeParts : public Behaviour {
public:
    std::vector<Transform*> parts;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> rotations;  // Euler degrees
    std::vector<Rigidbody*> rbs;

    void OnEnable() override;
    void OnDisable() override;

private:
    void PutRestPose();
    Routine ReleasePartsCo();
};

}  // namespace qv
