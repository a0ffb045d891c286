#pragma once

#include "engine/ui/PointerEventData.h"

namespace qv {

// A component that follows a pressed pointer as it moves (sliders, scrolling rows). The drag goes
// to the nearest drag handler at or above the pressed object, once the pointer has moved a few
// pixels (or at once for handlers that do not use the threshold). A drag that starts on another
// object than the press cancels the press's click.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual bool UsesDragThreshold() const { return true; }
    virtual void OnBeginDrag(const PointerEventData& e) {}
    virtual void OnDrag(const PointerEventData& e) {}
    virtual void OnEndDrag(const PointerEventData& e) {}
};

}  // namespace qv
