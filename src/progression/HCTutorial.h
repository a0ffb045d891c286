#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class FadeGroup;
class FixedTouchField;

// The first level's hint over the steering area: shown until the player has finished a level in
// the first three, and hidden while a finger is on the steering area.
class HCTutorial : public Behaviour {
public:
    FixedTouchField* touchField = nullptr;
    FadeGroup* tutorialCG = nullptr;

    void OnEnable() override;
    void Update() override;
};

}  // namespace qv
