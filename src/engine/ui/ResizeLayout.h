#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace qv {

class Canvas;

// Re-places widgets whenever the canvas they live on changes shape (a window resized, a phone
// turned): `apply` gets the canvas size in canvas units when the object is activated and on
// every frame whose size differs from the last one it was given.
class ResizeLayout : public Behaviour {
public:
    Canvas* canvas = nullptr;  // empty: the canvas above this object
    std::function<void(glm::vec2 canvasSize)> apply;

    void OnEnable() override;
    void Update() override;

    // The size a canvas will have on the current screen (the input system's drawable size).
    static glm::vec2 CanvasSizeNow(const Canvas& canvas);
    static bool IsPortrait(glm::vec2 canvasSize) { return canvasSize.y > canvasSize.x; }

private:
    void ApplyIfChanged();
    glm::vec2 applied_{-1, -1};
};

}  // namespace qv
