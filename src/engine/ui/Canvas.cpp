/*
 * Works out the canvas scale from the window size and keeps the shared list of live canvases,
 * which the component callbacks and the destructor update.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace qv {

float Canvas::ScaleFor(glm::vec2 screen) const {
    return ScaleFor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match) {
    // Keeps zero out of the divisions and logarithms below.
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float byWidth = screen.x / reference.x;
    const float byHeight = screen.y / reference.y;
    switch (mode) {
        case ScreenMatchMode::Expand: return std::min(byWidth, byHeight);
        case ScreenMatchMode::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving as equal and opposite: ratios 2 and 0.5 at t
    // 0.5 give 1, not 1.25.
    return std::exp2(std::log2(byWidth) * (1 - t) + std::log2(byHeight) * t);
}

Canvas::~Canvas() { Unlist(); }

void Canvas::OnComponentLive() {
    // A canvas already listed keeps its place and is not added twice.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void Canvas::OnComponentDead() { Unlist(); }

void Canvas::Unlist() { std::erase(live_, this); }

}  // namespace qv
