#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// The rear mirror draws the scene a second time, smaller: it shows at quality levels 3 and 4.
class RearMirrorGo : public Behaviour {
public:
    static constexpr int showFromLevel = 3;

    void OnEnable() override;
};

}  // namespace qv
