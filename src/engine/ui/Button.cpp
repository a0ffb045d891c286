/*
 * Passes presses and releases to Selectable before telling listeners. Presses and clicks need an
 * interactable button; a release needs only a press by the same pointer.
 */
#include "engine/ui/Button.h"

namespace qv {

void Button::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    onPointerDown.Invoke(e.pointerId);
}

void Button::OnPointerUp(const PointerEventData& e) {
    if (!PressedBy(e.pointerId)) return;
    Selectable::OnPointerUp(e);
    onPointerUp.Invoke(e.pointerId);
}

void Button::OnPointerClick(const PointerEventData& e) {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace qv
