#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PendingLayout.h"
#include "engine/ui/UiRect.h"

namespace qv {

// The rectangle of a UI object, placed inside its parent's rectangle as common engines do:
// the anchors are fractions of the parent (0,0 lower-left, 1,1 upper-right); with both anchors
// at one point, anchoredPosition is the pivot's offset from it and sizeDelta the size; with
// stretched anchors, sizeDelta is added to the anchors' span. Units are canvas units (pixels of
// the 1920 x 1080 reference screen), y up. The object's Transform adds its local scale and its
// roll (z rotation) about the pivot; its local position is not used.
class RectTransform : public Component {
public:
    RectTransform() { AddKind(kKindRectTransform); }

    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0};
    glm::vec2 sizeDelta{100, 100};

    // Anchors on one point, with a size and an offset from that point.
    void Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 newPivot = glm::vec2(0.5f));
    // Stretches over the parent, leaving these margins (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    // Lower-left and upper-right corners relative to the anchors, as common engines call them.
    glm::vec2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    glm::vec2 offsetMax() const { return anchoredPosition + sizeDelta * (glm::vec2(1) - pivot); }
    void SetOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight);

    // From the last layout: the rectangle in its own units relative to its pivot, its map to the
    // screen (drawable pixels), and the screen box around it.
    UiRect rect() const {
        PendingLayout::Settle();
        return rect_;
    }
    const glm::mat3& localToScreen() const {
        PendingLayout::Settle();
        return localToScreen_;
    }
    UiRect screenRect() const;
    glm::vec2 LocalToScreen(glm::vec2 local) const;
    glm::vec2 ScreenToLocal(glm::vec2 screen) const;
    bool ContainsScreenPoint(glm::vec2 screen) const { return rect().Contains(ScreenToLocal(screen)); }

    // Layout: the rect inside a parent's rect (both relative to their pivots) and the resulting map.
    static UiRect RectInParent(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                               glm::vec2 anchoredPosition, glm::vec2 sizeDelta, glm::vec2* pivotInParent);
    void ApplyLayout(const UiRect& parentRect, const glm::mat3& parentToScreen);
    // For the canvas root: the rect and map are given.
    void SetLayout(const UiRect& rect, const glm::mat3& toScreen);

private:
    UiRect rect_;
    glm::mat3 localToScreen_{1};
};

template <>
struct ComponentKindOf<RectTransform> {
    static constexpr uint32_t value = kKindRectTransform;
};

}  // namespace qv
