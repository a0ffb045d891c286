#pragma once

#include "engine/core/Component.h"

namespace qv {

// A group over everything under its object (a canvas group in common engines). alpha multiplies
// the alpha of every graphic below it, nested groups multiplying together. interactable false makes
// every button and slider below it ignore pointers (they still catch them). blocksRaycasts false lets
// pointers pass through everything below it to what lies underneath.
//
// alpha alone never changes what pointers do: a group faded to 0 still catches pointers (and so
// hides what is under it from them) until blocksRaycasts is set to false or the object is
// deactivated. A group faded out for good should be deactivated, or have blocksRaycasts false.
class FadeGroup : public Component {
public:
    FadeGroup() { AddKind(kKindFadeGroup); }

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

template <>
struct ComponentKindOf<FadeGroup> {
    static constexpr uint32_t value = kKindFadeGroup;
};

}  // namespace qv
