#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/DragHandler.h"

namespace qv {

class RectTransform;

// A scrolling row or list: dragging anywhere on it moves `content` (a child, usually under a
// viewport with a RectMask) along the allowed axes. The game may also set content's
// anchoredPosition itself. With `clamped`, a drag stops where content's edge meets the viewport's.
// A drag that starts on a button inside cancels that button's click.
class ScrollRect : public Component, public DragHandler {
public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // empty: this object's rect
    bool horizontal = true;
    bool vertical = true;
    bool clamped = false;

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    bool isDragging() const { return dragging_; }

private:
    glm::vec2 Clamp(glm::vec2 anchored) const;

    bool dragging_ = false;
    int pointerId_ = 0;
    glm::vec2 startContent_{0};
    glm::vec2 startPointer_{0};
};

}  // namespace qv
