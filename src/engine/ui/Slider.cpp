/*
 * Stores a value, maps pointer positions to it and maps it back to anchors for the fill and
 * handle. A press or an owned drag goes through SetFromPointer, SetNormalizedValue and SetValue,
 * which is where listeners are told. UpdateVisuals is a separate step that reads the value and
 * writes only anchors, so the parts move when it next runs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qv {

float Slider::Clamp(float v) const {
    // The limits may be given in descending order, but std::clamp needs the lower one first.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

// Clamped again on reading, because the public limits can change after the value was stored.
float Slider::value() const { return Clamp(value_); }

void Slider::SetValue(float v) {
    // Compares with the value as readers saw it. If 8 is stored and maxValue drops to 5, setting 5
    // raises no event.
    const float before = value();
    value_ = Clamp(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = Clamp(v); }

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    // Works for descending limits too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f)); }

bool Slider::reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

int Slider::axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    if (!IsInteractable()) return;
    Selectable::OnPointerDown(e);
    SetFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable() && PressedBy(e.pointerId)) SetFromPointer(e);
}

void Slider::SetFromPointer(const PointerEventData& e) {
    const RectTransform* area = gameObject->GetComponent<RectTransform>();
    for (RectTransform* part : {handleRect, fillRect}) {
        Transform* parent = part ? part->transform()->parent() : nullptr;
        if (auto* rt = parent ? parent->gameObject->GetComponent<RectTransform>() : nullptr) {
            area = rt;
            break;
        }
    }
    if (!area) return;
    const UiRect r = area->rect();
    const glm::vec2 local = area->ScreenToLocal(e.position);
    const int a = axis();
    const float span = a == 0 ? r.width : r.height;
    if (span <= 0) return;
    float t = (local[a] - r.min()[a]) / span;
    if (reversed()) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const int a = axis();
    if (fillRect) {
        // The fill grows from the start edge: at t = 0.25 it spans 0 to 0.25, or 0.75 to 1 when
        // reversed.
        fillRect->anchorMin[a] = reversed() ? 1 - t : 0;
        fillRect->anchorMax[a] = reversed() ? 1 : t;
        fillRect->anchorMin[1 - a] = 0;
        fillRect->anchorMax[1 - a] = 1;
    }
    if (handleRect) {
        const float at = reversed() ? 1 - t : t;
        handleRect->anchorMin[a] = handleRect->anchorMax[a] = at;
        handleRect->anchorMin[1 - a] = 0;
        handleRect->anchorMax[1 - a] = 1;
    }
}

}  // namespace qv
