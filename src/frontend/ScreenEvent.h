#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace qv {

// Logs a screen's event each time the screen is shown, for the screens whose own controller
// does not do it yet.
class ScreenEvent : public Behaviour {
public:
    std::string eventName;

    void OnEnable() override;
};

}  // namespace qv
