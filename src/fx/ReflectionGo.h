#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Reflections cost a second drawing of the scene: they show only at the top quality level.
class ReflectionGo : public Behaviour {
public:
    static constexpr int showFromLevel = 4;

    void OnEnable() override;
};

}  // namespace qv
