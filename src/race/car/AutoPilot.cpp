#include "race/car/AutoPilot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "race/car/CarController.h"
#include "race/car/FixedTouchField.h"
#include "race/car/RacingControls.h"
#include "race/flow/RaceManager.h"

namespace qv {

namespace {

constexpr float kLanes[] = {-7.5f, -5.0f, -2.5f, 0.0f, 2.5f, 5.0f, 7.5f};

}  // namespace

void AutoPilot::Update() {
    if (!car || !touchField || !car->pathFollower || !car->canControl()) return;
    const float distance = car->pathFollower->distanceTravelled;
    target_ = ChooseTarget(distance, car->carX());
    Steer(target_);
    UseButtons();
}

// The nearest pick-up ahead whose lane is clear, else the clear lane nearest to where the car is.
float AutoPilot::ChooseTarget(float distance, float lateral) const {
    for (const AutoPilotMark& m : marks) {
        if (m.distance < distance + 4 || m.distance > distance + lookAheadPathUnits) continue;
        if (!m.wanted || (m.object && !m.object->activeInHierarchy())) continue;
        if (!Blocked(distance, m.lateral)) return m.lateral;
        break;
    }
    if (!Blocked(distance, lateral)) return lateral;
    float best = lateral, bestGap = 1e9f;
    for (float lane : kLanes) {
        if (Blocked(distance, lane)) continue;
        const float gap = std::abs(lane - lateral);
        if (gap < bestGap) best = lane, bestGap = gap;
    }
    return best;
}

// The place is tested before the object's state: few marks lie ahead in the lane, and asking
// an object whether it is active walks up all its parents.
bool AutoPilot::Blocked(float distance, float lateral) const {
    return std::any_of(marks.begin(), marks.end(), [&](const AutoPilotMark& m) {
        return !m.wanted && m.distance > distance && m.distance < distance + lookAheadPathUnits &&
               std::abs(m.lateral - lateral) < obstacleClearance && (!m.object || m.object->activeInHierarchy());
    });
}

void AutoPilot::Steer(float lateral) {
    const float error = lateral - car->carX();
    if (std::abs(error) < onTargetLateral) {
        touchField->VirtualRelease();
        return;
    }
    // On a mirrored track the controls are turned round with the view.
    const float toward = (error > 0) != car->invertControls ? 1.0f : -1.0f;
    touchField->VirtualDrag(toward * dragPixelsPerFrame);
}

void AutoPilot::UseButtons() {
    RacingControls* controls = RacingControls::instance;
    if (!controls) return;
    if (car->boostAmt >= 1.0f && !car->isBoost()) controls->OnMobileControlBoost();
    const RaceManager* race = RaceManager::instance;
    if (race && race->playerPlace > 1 && Time::time() >= powerPlayReadyAt_) {
        controls->OnMobileControlPowerplay();
        powerPlayReadyAt_ = Time::time() + powerPlayCooldownSeconds;
    }
}

}  // namespace qv
