#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace qv {

// A button: onClick when a pointer that went down on it comes up over it again. Buttons that
// act while held use onPointerDown and onPointerUp, which carry the pointer id so that two
// fingers on two buttons stay apart. A release is always delivered for a press that was
// taken, even if the button stopped being interactable in between.
class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<int> onPointerDown;
    UiEvent<int> onPointerUp;

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
};

}  // namespace qv
