/*
 * Start stores each smoke effect's alpha and emission rate, and LateUpdate scales those stored
 * values rather than the live ones, so the thinning does not compound from frame to frame. The
 * boost display compares this frame's boost state with the last one. Without a car, both do
 * nothing.
 */
#include "race/car/CarLooks.h"

#include <algorithm>

#include "engine/anim/ParticleEffect.h"
#include "engine/ui/Text.h"
#include "race/car/CarController.h"
#include "race/flow/RaceManager.h"

namespace qv {

namespace {

const glm::vec4 kReadoutColor{1, 1, 1, 1};
const glm::vec4 kBoostReadoutColor{0.45f, 0.9f, 1.0f, 1};

}  // namespace

void CarLooks::Start() {
    if (!car) return;
    for (const ParticleEffect* smoke : car->smokeParticles) {
        // A null effect still gets an entry, which keeps the indices in step with smokeParticles.
        smokeBase_.push_back(smoke ? glm::vec2(smoke->settings.startColor.a, smoke->settings.emissionRate) : glm::vec2(0));
    }
}

void CarLooks::LateUpdate() {
    if (!car) return;
    ThinSmoke();
    if (car->isPlayer) ShowBoost();
}

// Thick at the launch, a wisp at speed: the faster the car, the sooner the smoke is left behind.
void CarLooks::ThinSmoke() {
    const float share = car->maxSpeed > 0 ? std::clamp(car->overallSpeed() / car->maxSpeed, 0.0f, 1.0f) : 0.0f;
    // At half of top speed the player's factor is 1 - 0.5 * 0.85 = 0.575, and an opponent's is 0.6
    // of that, 0.345.
    const float thickness = (1 - share * (1 - fastSmokeShare)) * (car->isPlayer ? 1.0f : opponentSmokeShare);
    for (size_t i = 0; i < car->smokeParticles.size() && i < smokeBase_.size(); ++i) {
        ParticleEffect* smoke = car->smokeParticles[i];
        if (!smoke) continue;
        smoke->settings.startColor.a = smokeBase_[i].x * thickness;
        smoke->settings.emissionRate = smokeBase_[i].y * thickness;
    }
}

void CarLooks::ShowBoost() {
    const bool boosting = car->isBoost();
    if (boosting && !wasBoosting_ && car->speedParticles) car->speedParticles->Emit(boostSpeedLines);
    wasBoosting_ = boosting;
    const RaceManager* race = RaceManager::instance;
    if (race && race->speedText) race->speedText->color = boosting ? kBoostReadoutColor : kReadoutColor;
}

}  // namespace qv
