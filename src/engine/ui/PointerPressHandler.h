#pragma once

#include "engine/ui/PointerEventData.h"

namespace qv {

// A component that takes pointer presses. A pointer going down on a raycast target is sent to the
// nearest handler on that object or above it; its release goes to the same handler wherever it
// happens, and a click follows when it is released over that handler again.
class PointerPressHandler {
public:
    virtual ~PointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) {}
    virtual void OnPointerUp(const PointerEventData& e) {}
    virtual void OnPointerClick(const PointerEventData& e) {}
};

}  // namespace qv
