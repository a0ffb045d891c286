#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

// Takes one ramp, chosen at random, off the track each time the track comes up.
class RampManager : public Behaviour {
   public:
    std::vector<GameObject*> ramps;

    void OnEnable() override;
};

}  // namespace qv
