#include "fx/PulsateGameObj.h"

#include "engine/core/Time.h"

namespace qv {

namespace {

// Lands exactly on the target instead of passing it, so the bound tests in Update see the bound
// reached.
float MoveTowards(float from, float to, float maxStep) {
    if (to > from) return from + maxStep >= to ? to : from + maxStep;
    return from - maxStep <= to ? to : from - maxStep;
}

}  // namespace

void PulsateGameObj::Update() {
    float r = currentRatio;
    // Between the bounds grow keeps its value, so the direction holds until the far bound; at 1.25
    // it turns true and shrinking starts.
    if (r >= growthBound || r <= shrinkBound) grow = r >= growthBound;
    const float step = Time::deltaTime() * approachSpeed;
    if (r <= growthBound && !grow) {
        r = MoveTowards(r, growthBound, step);
        ScaleTo(r);
    }
    if (r >= shrinkBound && grow) {
        r = MoveTowards(r, shrinkBound, step);
        ScaleTo(r);
    }
}

void PulsateGameObj::ScaleTo(float r) {
    currentRatio = r;
    if (gameObj) gameObj->transform->localScale = glm::vec3(r);
}

}  // namespace qv
