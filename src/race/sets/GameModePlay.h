#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Sits on the objects that lead to races of the modes other than car hunt; activating one
// clears the car-hunt flag of the record, the only place that does.
class GameModePlay : public Behaviour {
   public:
    void OnEnable() override;
};

}  // namespace qv
