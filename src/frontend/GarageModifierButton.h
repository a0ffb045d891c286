#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class GarageModifierGo;
class Text;

// One slot of the modifier panel; the panel tells it which variant it selects.
class GarageModifierButton : public Behaviour {
public:
    GarageModifierGo* garageModifierGo = nullptr;
    int index = 0;
    Text* label = nullptr;  // shows the variant, counted from 1 as a player counts

    void OnClickSelectModifier();
};

}  // namespace qv
