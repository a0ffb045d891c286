/*
 * Keeps one Press per pointer id from down to up and calls the handlers found when it went down.
 * Down raycasts and stores the press, Move turns it into a drag, and Up removes it and raycasts
 * again to decide on a click. Handlers run arbitrary code and may destroy widgets, so each raw
 * handler pointer is paired with a weak reference to its component, which is tested before later
 * calls.
 */
#include "engine/ui/PointerDispatcher.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerPressHandler.h"
#include "engine/ui/UiTree.h"

namespace qv {

bool PointerDispatcher::Dispatch(const PointerInput& in, const UiTree& tree) {
    switch (in.action) {
        case PointerAction::Down: return Down(in, tree);
        case PointerAction::Move: return Move(in);
        case PointerAction::Up: return Up(in, tree);
    }
    return false;
}

GameObject* PointerDispatcher::HitObject(const UiTree& tree, glm::vec2 position) {
    const UiItem* hit = tree.Raycast(position);
    return hit ? hit->graphic->gameObject : nullptr;
}

template <class H>
H* PointerDispatcher::FindHandler(GameObject* from, Weak<Component>* owner) {
    // Walks up from the hit object and takes the first live component that implements H. The
    // handler interfaces are not components themselves, so the owner is returned separately for
    // tracking lifetime.
    for (Transform* t = from ? from->transform : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject->components()) {
            if (!c->isLive()) continue;
            if (auto* h = dynamic_cast<H*>(c.get())) {
                if (owner) *owner = Weak<Component>(c.get());
                return h;
            }
        }
    }
    return nullptr;
}

bool PointerDispatcher::Down(const PointerInput& in, const UiTree& tree) {
    bool heard = false;
    if (pointers_.count(in.pointerId)) heard = Up(in, tree);  // a lost release: finish the old press
    GameObject* hit = HitObject(tree, in.position);
    Press p;
    p.press = FindHandler<PointerPressHandler>(hit, &p.pressOwner);
    p.drag = FindHandler<DragHandler>(hit, &p.dragOwner);
    p.pressPosition = p.lastPosition = in.position;
    if (!p.press && !p.drag) return heard;
    const PointerEventData e{in.pointerId, in.position, glm::vec2(0), in.position};
    // Stored before any handler runs, so IsPressed is already true inside OnPointerDown.
    Press& stored = pointers_[in.pointerId] = p;
    if (stored.press) stored.press->OnPointerDown(e);
    // OnPointerDown may have destroyed the drag component, hence the test of dragOwner.
    if (stored.drag && !stored.drag->UsesDragThreshold() && stored.dragOwner) {
        stored.dragging = true;
        stored.drag->OnBeginDrag(e);
    }
    return true;
}

bool PointerDispatcher::Move(const PointerInput& in) {
    auto it = pointers_.find(in.pointerId);
    if (it == pointers_.end()) return false;
    Press& p = it->second;
    const PointerEventData e{in.pointerId, in.position, in.position - p.lastPosition, p.pressPosition};
    // Updated even below the threshold, so each delta covers one move only; a move from (0, 0) to
    // (6, 8) is exactly 10 pixels and starts a drag.
    p.lastPosition = in.position;
    if (!p.dragOwner) return false;
    if (!p.dragging) {
        if (glm::distance(in.position, p.pressPosition) < kDragThresholdPixels) return false;
        p.dragging = true;
        // Dragging something other than what was pressed (a row under a button) ends the press.
        if (p.pressOwner && p.pressOwner.Get() != p.dragOwner.Get()) {
            p.press->OnPointerUp(e);
            p.press = nullptr;
            p.pressOwner = Weak<Component>();
            p.eligibleForClick = false;
        }
        p.drag->OnBeginDrag(e);
    }
    // Tested again because OnPointerUp or OnBeginDrag may have destroyed the owner.
    if (p.dragOwner) p.drag->OnDrag(e);
    return true;
}

bool PointerDispatcher::Up(const PointerInput& in, const UiTree& tree) {
    auto it = pointers_.find(in.pointerId);
    if (it == pointers_.end()) return false;
    // Copied and erased before the callbacks, so they see the pointer as released and the data
    // outlives the map entry.
    const Press p = it->second;
    pointers_.erase(it);
    const PointerEventData e{in.pointerId, in.position, in.position - p.lastPosition, p.pressPosition};
    if (p.pressOwner) {
        p.press->OnPointerUp(e);
        Weak<Component> under;
        // Looks again from what is under the pointer now; a press handler that also owns the drag
        // can still be clicked after dragging.
        const bool sameTarget = FindHandler<PointerPressHandler>(HitObject(tree, in.position), &under) == p.press &&
                                under.Get() == p.pressOwner.Get();
        if (p.eligibleForClick && sameTarget && p.pressOwner) p.press->OnPointerClick(e);
    }
    if (p.dragging && p.dragOwner) p.drag->OnEndDrag(e);
    return true;
}

}  // namespace qv
