#pragma once

#include "engine/core/Component.h"

namespace qv {

// Clips everything under its object to its rect, for drawing and for pointers (a scrolling row's
// viewport). A turned rect clips to the box around it.
class RectMask : public Component {
public:
    RectMask() { AddKind(kKindRectMask); }
};

template <>
struct ComponentKindOf<RectMask> {
    static constexpr uint32_t value = kKindRectMask;
};

}  // namespace qv
