#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Spins an object about its own axes.
class Rotator : public Behaviour {
public:
    static constexpr float degreesPerUnit = 30;  // per second of game time

    float x = 0;  // turn rates, in units of 30 degrees a second
    float y = 0;
    float z = 0;

    void Update() override;
};

}  // namespace qv
