#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class CarController;
class FixedTouchField;

// Something on the road the autopilot steers for or round.
struct AutoPilotMark {
    float distance = 0;  // path units
    float lateral = 0;
    bool wanted = false;  // a pick-up to take, else an obstacle to miss
    GameObject* object = nullptr;  // taken pick-ups are switched off and no longer wanted
};

// Drives the player's car for headless runs and demos the way a player would: it drags on
// the steering field towards pick-ups and away from obstacles, fires the boost when the
// meter is full, and sets off power play when it is not leading.
class AutoPilot : public Behaviour {
public:
    static constexpr float lookAheadPathUnits = 140.0f;
    static constexpr float obstacleClearance = 3.6f;  // lateral units kept from an obstacle's middle
    static constexpr float dragPixelsPerFrame = 4.0f;
    static constexpr float onTargetLateral = 0.35f;
    static constexpr float powerPlayCooldownSeconds = 4.0f;

    CarController* car = nullptr;
    FixedTouchField* touchField = nullptr;
    std::vector<AutoPilotMark> marks;  // in order of distance

    void Update() override;
    float targetLateral() const { return target_; }

private:
    float ChooseTarget(float distance, float lateral) const;
    bool Blocked(float distance, float lateral) const;
    void Steer(float lateral);
    void UseButtons();

    float target_ = 0;
    float powerPlayReadyAt_ = 0;
};

}  // namespace qv
