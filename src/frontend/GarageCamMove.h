#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace qv {

// Glides the garage camera to a local pose. The camera swings around the car on show instead of
// cutting straight across, so a move from one side to the other never passes through the body.
class GarageCamMove : public Behaviour {
public:
    static constexpr float moveSeconds = 0.6f;  // real time, so a slowed clock does not drag it

    Transform* car = nullptr;  // what the camera swings around

    void MoveTo(glm::vec3 localPosition, glm::vec3 localEuler);
    // Where the camera is headed (its pose once a move is over).
    glm::vec3 targetPosition() const { return targetPosition_; }
    glm::vec3 targetEuler() const { return targetEuler_; }
    bool moving() const { return moving_; }

    void OnDisable() override;

    // The point of the swing at fraction t, from `from` to `to` about `centre`: the direction
    // turns on the sphere while the distance changes linearly.
    static glm::vec3 Swing(glm::vec3 from, glm::vec3 to, glm::vec3 centre, float t);

private:
    Routine MoveCo(glm::vec3 fromPosition, glm::quat fromRotation);
    void Land();

    glm::vec3 targetPosition_{0};
    glm::vec3 targetEuler_{0};
    bool moving_ = false;
    RoutineHandle move_;
};

}  // namespace qv
