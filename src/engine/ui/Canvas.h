#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PendingLayout.h"

namespace qv {

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend of the width and height ratios (in log space) by matchWidthOrHeight
    Expand,              // the whole reference screen stays visible (the smaller ratio)
    Shrink,              // the reference screen fills the window (the larger ratio)
};

// The root of a UI tree: lays its objects out for a reference screen of 1920 x 1080 canvas units
// scaled to the window. By default it matches width and height half and half, as common engines
// do: scale = 2^lerp(log2(w / 1920), log2(h / 1080), 0.5). A 1280 x 720 window gives 2/3; a wider
// 2400 x 1080 phone gives about 1.118, so its canvas is 2147 units wide and 966 high. Canvases draw
// in sortingOrder, then in the order they came alive; a later canvas is on top.
class Canvas : public Component {
public:
    Canvas() { AddKind(kKindCanvas); }

    glm::vec2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;  // 0 follows the width, 1 the height
    int sortingOrder = 0;

    // Drawable pixels per canvas unit, and the canvas size in canvas units, for a screen size.
    float ScaleFor(glm::vec2 screen) const;
    static float ScaleFor(glm::vec2 screen, glm::vec2 reference, ScreenMatchMode mode, float match);
    // From the last layout.
    float scaleFactor() const {
        PendingLayout::Settle();
        return scaleFactor_;
    }
    glm::vec2 size() const {
        PendingLayout::Settle();
        return size_;
    }
    void SetLayoutScale(float scale, glm::vec2 size) {
        scaleFactor_ = scale;
        size_ = size;
    }

    // Every live canvas, in the order they came alive.
    static const std::vector<Canvas*>& liveCanvases() { return live_; }

    ~Canvas() override;

protected:
    void OnComponentLive() override;
    void OnComponentDead() override;

private:
    void Unlist();

    static inline std::vector<Canvas*> live_;
    float scaleFactor_ = 1;
    glm::vec2 size_{1920, 1080};
};

template <>
struct ComponentKindOf<Canvas> {
    static constexpr uint32_t value = kKindCanvas;
};

}  // namespace qv
