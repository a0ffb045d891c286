#pragma once

#include "engine/ui/DragHandler.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qv {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by pressing or dragging along the slider. fillRect
// is stretched from the start to the value and handleRect sits on it (both optional; the layout
// sets their anchors). The pointer is read against handleRect's parent, else fillRect's parent,
// else the slider's own rect. onValueChanged hears every change of the value, whoever makes it.
class Slider : public Selectable, public DragHandler {
public:
    Slider() { AddKind(kKindSlider); }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    UiEvent<float> onValueChanged;

    float value() const;
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    bool UsesDragThreshold() const override { return false; }
    void OnDrag(const PointerEventData& e) override;

    // Layout: places the fill and the handle for the value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEventData& e);
    bool reversed() const;
    int axis() const;

    float value_ = 0;
};

template <>
struct ComponentKindOf<Slider> {
    static constexpr uint32_t value = kKindSlider;
};

}  // namespace qv
