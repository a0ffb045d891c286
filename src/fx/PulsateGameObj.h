#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Swells an object from shrinkBound to growthBound and back, for ever. `grow` is true while
// it shrinks: it is set when the ratio reaches the upper bound and cleared at the lower one.
class PulsateGameObj : public Behaviour {
public:
    float approachSpeed = 0.5f;  // ratio per second of game time
    float growthBound = 1.25f;
    float shrinkBound = 1;
    float currentRatio = 1;
    GameObject* gameObj = nullptr;  // the object to scale: its own, on activation
    bool grow = false;

    void OnEnable() override { gameObj = gameObject; }
    void Update() override;

private:
    void ScaleTo(float r);
};

}  // namespace qv
