#include "frontend/GarageCamMove.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace qv {

namespace {

constexpr float carCentreHeight = 0.6f;  // above the car's origin, the middle of the body
constexpr float straightAngle = 1e-3f;   // radians: closer than this the swing is a straight line

float Smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

glm::vec3 GarageCamMove::Swing(glm::vec3 from, glm::vec3 to, glm::vec3 centre, float t) {
    const glm::vec3 a = from - centre, b = to - centre;
    const float ra = glm::length(a), rb = glm::length(b);
    const float radius = ra + (rb - ra) * t;
    if (ra < 1e-5f || rb < 1e-5f) return from + (to - from) * t;
    const glm::vec3 da = a / ra, db = b / rb;
    const float angle = std::acos(std::clamp(glm::dot(da, db), -1.0f, 1.0f));
    if (angle < straightAngle) return centre + glm::normalize(da + (db - da) * t) * radius;
    glm::vec3 axis = glm::cross(da, db);
    // Straight opposite: go over the top rather than through the floor.
    if (glm::length(axis) < 1e-5f) axis = glm::cross(da, glm::vec3(0, 1, 0));
    if (glm::length(axis) < 1e-5f) axis = glm::vec3(1, 0, 0);
    const glm::quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
    return centre + (turn * da) * radius;
}

void GarageCamMove::MoveTo(glm::vec3 localPosition, glm::vec3 localEuler) {
    targetPosition_ = localPosition;
    targetEuler_ = localEuler;
    StopRoutine(move_);
    if (!gameObject->activeInHierarchy()) {
        Land();
        return;
    }
    moving_ = true;
    move_ = StartRoutine(MoveCo(transform()->localPosition, transform()->localRotation));
}

Routine GarageCamMove::MoveCo(glm::vec3 fromPosition, glm::quat fromRotation) {
    Transform* t = transform();
    const glm::quat toRotation = Transform::EulerToQuat(targetEuler_);
    glm::vec3 centre = glm::vec3(0, -1000, 0);  // far below: a plain glide when nothing is on show
    if (car && t->parent()) centre = t->parent()->InverseTransformPoint(car->position() + glm::vec3(0, carCentreHeight, 0));
    float elapsed = 0;
    while (elapsed < moveSeconds) {
        co_await NextFrame();
        elapsed += Time::unscaledDeltaTime();
        const float k = Smooth(std::min(elapsed / moveSeconds, 1.0f));
        t->localPosition = Swing(fromPosition, targetPosition_, centre, k);
        t->localRotation = glm::slerp(fromRotation, toRotation, k);
    }
    Land();
}

void GarageCamMove::Land() {
    transform()->localPosition = targetPosition_;
    transform()->SetLocalEulerAngles(targetEuler_);
    moving_ = false;
}

// A move cut short by the stage going away ends where it was headed.
void GarageCamMove::OnDisable() {
    if (moving_) Land();
}

}  // namespace qv
