#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class Animator;

// A truck obstacle that the player's power play blows up, once per activation. Each
// activation draws whether the truck is mirrored.
class TruckExplode : public Behaviour {
public:
    static constexpr float modelScale = 0.01f;
    static constexpr float explodeShakeSeconds = 1.0f;  // real time

    Transform* truckT = nullptr;
    Animator* anim = nullptr;
    bool triggerActive = false;  // armed: only armed trucks explode on power play
    bool explode = false;

    void OnEnable() override;

    void Explode();
};

}  // namespace qv
