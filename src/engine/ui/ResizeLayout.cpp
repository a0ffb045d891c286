/*
 * Polls the canvas size on enabling and on each update, and calls apply when it differs from the
 * last size given.
 */
#include "engine/ui/ResizeLayout.h"

#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"

namespace qv {

void ResizeLayout::OnEnable() {
    applied_ = {-1, -1};  // hidden, the screen may have turned; place again on showing
    ApplyIfChanged();
}

void ResizeLayout::Update() { ApplyIfChanged(); }

glm::vec2 ResizeLayout::CanvasSizeNow(const Canvas& canvas) {
    const InputSystem* input = InputSystem::current();
    const glm::vec2 screen = input ? glm::vec2(input->drawableSize()) : canvas.referenceResolution;
    // Without a usable screen size the reference resolution stands in, which also avoids scaling
    // by an empty screen.
    if (screen.x <= 0 || screen.y <= 0) return canvas.referenceResolution;
    return screen / canvas.ScaleFor(screen);
}

void ResizeLayout::ApplyIfChanged() {
    if (!canvas) canvas = gameObject->GetComponentInParent<Canvas>();
    // Nothing is recorded here, so an apply set later still gets its first call.
    if (!canvas || !apply) return;
    const glm::vec2 size = CanvasSizeNow(*canvas);
    if (size == applied_) return;
    applied_ = size;
    apply(size);
}

}  // namespace qv
