#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerPressHandler.h"

namespace qv {

class Graphic;

// Tints that multiply the target graphic's colour.
struct ColorBlock {
    glm::vec4 normalColor{1, 1, 1, 1};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the widgets the player works (buttons, sliders): they answer pointers only while
// interactable, enabled, active and not under a fading group that is not interactable.
class Selectable : public Component, public PointerPressHandler {
public:
    Selectable() { AddKind(kKindSelectable); }

    bool interactable = true;
    // The graphic tinted by the state; empty means the Graphic on the same object.
    Graphic* targetGraphic = nullptr;
    ColorBlock colors;

    bool IsInteractable() const { return interactable && groupsAllow_ && isLive(); }
    bool isPressed() const { return !pressers_.empty(); }

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Layout: whether the fading groups above allow interaction; tints the target graphic.
    void UpdateState(bool groupsAllow);

protected:
    // Whether this pointer's press was taken (so its release is owed).
    bool PressedBy(int pointerId) const;

private:
    Graphic* Target() const;

    bool groupsAllow_ = true;
    std::vector<int> pressers_;
};

template <>
struct ComponentKindOf<Selectable> {
    static constexpr uint32_t value = kKindSelectable;
};

}  // namespace qv
