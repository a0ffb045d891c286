#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Mirrors a boost placement across the road with even odds each time the track comes up.
class BoostManager : public Behaviour {
   public:
    Transform* boostT = nullptr;

    void OnEnable() override;
};

}  // namespace qv
