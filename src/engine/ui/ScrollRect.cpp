/*
 * Turns a pointer drag into a new anchored position for the content. The begin call records the
 * pointer id, the content's position and the press point, and later drag calls add the whole
 * movement since then to that recorded position. Nothing is summed from call to call, so a
 * position held back by clamping leaves no error behind. Points are compared in the space of the
 * content's parent, because that is where anchoredPosition is measured.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qv {

namespace {

RectTransform* ParentRect(const RectTransform* rt) {
    Transform* p = rt->transform()->parent();
    return p ? p->gameObject->GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content || !isLive()) return;
    const RectTransform* space = ParentRect(content);
    if (!space) return;
    dragging_ = true;
    pointerId_ = e.pointerId;
    startContent_ = content->anchoredPosition;
    // Uses the press point rather than the current one, so travel made before the drag was
    // recognised is part of the first move.
    startPointer_ = space->ScreenToLocal(e.pressPosition);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.pointerId != pointerId_ || !content) return;
    const RectTransform* space = ParentRect(content);
    if (!space) return;
    glm::vec2 moved = space->ScreenToLocal(e.position) - startPointer_;
    if (!horizontal) moved.x = 0;
    if (!vertical) moved.y = 0;
    content->anchoredPosition = Clamp(startContent_ + moved);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (e.pointerId == pointerId_) dragging_ = false;
}

// Keeps the content covering the viewport where it is larger, and inside it where it is smaller.
glm::vec2 ScrollRect::Clamp(glm::vec2 anchored) const {
    const RectTransform* space = ParentRect(content);
    const RectTransform* view = viewport ? viewport : gameObject->GetComponent<RectTransform>();
    if (!clamped || !space || !view) return anchored;
    glm::vec2 pivotAt;
    // Works out the rectangle the content would have at the candidate position, without writing to
    // the content.
    const UiRect local = RectTransform::RectInParent(space->rect(), content->anchorMin, content->anchorMax, content->pivot,
                                                     anchored, content->sizeDelta, &pivotAt);
    const glm::vec2 lo = pivotAt + local.min(), hi = pivotAt + local.max();
    // The viewport's corners in the content's parent space.
    const glm::vec2 vLo = space->ScreenToLocal(view->LocalToScreen(view->rect().min()));
    const glm::vec2 vHi = space->ScreenToLocal(view->LocalToScreen(view->rect().max()));
    glm::vec2 shift(0);
    for (int a = 0; a < 2; ++a) {
        // A turned or mirrored viewport can swap its two corners, so they are sorted per axis.
        const float viewLo = std::min(vLo[a], vHi[a]), viewHi = std::max(vLo[a], vHi[a]);
        // With a viewport of 0 to 100, content at 10 to 210 shifts by -10 to close the gap at the
        // low edge, and content at -150 to 50 shifts by 50.
        if (hi[a] - lo[a] >= viewHi - viewLo) {
            if (lo[a] > viewLo) shift[a] = viewLo - lo[a];
            if (hi[a] < viewHi) shift[a] = viewHi - hi[a];
        } else {
            if (lo[a] < viewLo) shift[a] = viewLo - lo[a];
            if (hi[a] > viewHi) shift[a] = viewHi - hi[a];
        }
    }
    return anchored + shift;
}

}  // namespace qv
