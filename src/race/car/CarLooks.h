#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class CarController;

// What a car's driving looks like, without a say in the driving: the tyre smoke thins out as
// the car gathers speed, and for the player a boost opens with a burst of speed lines and
// shows in the speed readout's colour. It reads the car and writes only effects and the text.
class CarLooks : public Behaviour {
public:
    static constexpr int boostSpeedLines = 45;     // lines in the burst that opens a boost
    static constexpr float fastSmokeShare = 0.15f;  // of the smoke's alpha and rate left at top speed
    static constexpr float opponentSmokeShare = 0.6f;  // opponents' smoke, so it never hides the road ahead

    CarController* car = nullptr;

    void Start() override;
    void LateUpdate() override;

private:
    void ThinSmoke();
    void ShowBoost();

    std::vector<glm::vec2> smokeBase_;  // each smoke effect's authored alpha and emission rate
    bool wasBoosting_ = false;
};

}  // namespace qv
