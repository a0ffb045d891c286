/*
 * Keeps the ids of the pointers holding the widget and derives the target graphic's tint from
 * them. Presses and releases only edit that list, so UpdateState has to run afterwards for the
 * tint to follow.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace qv {

void Selectable::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable() || PressedBy(e.pointerId)) return;
    pressers_.push_back(e.pointerId);
}

// Not gated on being interactable: a widget disabled while held must still let go of the pointer.
void Selectable::OnPointerUp(const PointerEventData& e) { std::erase(pressers_, e.pointerId); }

bool Selectable::PressedBy(int pointerId) const {
    return std::find(pressers_.begin(), pressers_.end(), pointerId) != pressers_.end();
}

void Selectable::UpdateState(bool groupsAllow) {
    groupsAllow_ = groupsAllow;
    Graphic* g = Target();
    if (!g) return;
    if (!IsInteractable()) {
        g->tint = colors.disabledColor;
    } else {
        g->tint = isPressed() ? colors.pressedColor : colors.normalColor;
    }
}

Graphic* Selectable::Target() const {
    if (targetGraphic) return targetGraphic;
    return gameObject ? gameObject->GetComponent<Graphic>() : nullptr;
}

}  // namespace qv
