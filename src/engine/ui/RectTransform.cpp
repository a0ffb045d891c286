/*
 * Computes each rectangle relative to its own pivot, together with a matrix from those units to
 * the screen. ApplyLayout needs the parent's finished rect and map, so parents are laid out before
 * children. The public readers settle a pending layout first, while the layout methods write the
 * fields directly.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"

namespace qv {

namespace {

glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1);
    m[2] = glm::vec3(t, 1);
    return m;
}

// The columns are where the x and y axes land, so scale acts before the roll.
glm::mat3 RollAndScale(float rollRadians, glm::vec2 scale) {
    const float c = std::cos(rollRadians), s = std::sin(rollRadians);
    glm::mat3 m(1);
    m[0] = glm::vec3(c * scale.x, s * scale.x, 0);
    m[1] = glm::vec3(-s * scale.y, c * scale.y, 0);
    return m;
}

}  // namespace

void RectTransform::Place(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 newPivot) {
    anchorMin = anchorMax = anchor;
    pivot = newPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

// Right and top margins point inward, hence the minus signs. Margins 10, 20, 30, 40 with a centred
// pivot give sizeDelta (-40, -60) and anchoredPosition (-10, -10).
void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = glm::vec2(0);
    anchorMax = glm::vec2(1);
    SetOffsets({left, bottom}, {-right, -top});
}

// The inverse of offsetMin and offsetMax; it uses the current pivot, so set the pivot first.
void RectTransform::SetOffsets(glm::vec2 lowerLeft, glm::vec2 upperRight) {
    sizeDelta = upperRight - lowerLeft;
    anchoredPosition = lowerLeft + sizeDelta * pivot;
}

UiRect RectTransform::screenRect() const {
    PendingLayout::Settle();
    const glm::vec2 corners[4] = {rect_.min(), rect_.max(), {rect_.x, rect_.y + rect_.height}, {rect_.x + rect_.width, rect_.y}};
    glm::vec2 lo(LocalToScreen(corners[0])), hi(lo);
    // A rolled rect's extremes can lie at any corner, so all four are mapped.
    for (const glm::vec2& c : corners) {
        const glm::vec2 p = LocalToScreen(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return UiRect::FromMinMax(lo, hi);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
    PendingLayout::Settle();
    return glm::vec2(localToScreen_ * glm::vec3(local, 1));
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
    PendingLayout::Settle();
    if (glm::determinant(localToScreen_) == 0.0f) return glm::vec2(1e30f);  // scaled to nothing: hits nothing
    return glm::vec2(glm::inverse(localToScreen_) * glm::vec3(screen, 1));
}

// In a 200 x 100 parent centred on its pivot, the stretched values above (-40, -60) and (-10, -10)
// give a size of 160 x 40, a pivot at (-10, -10) and a rect from (-80, -20) to (80, 20).
UiRect RectTransform::RectInParent(const UiRect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv,
                                   glm::vec2 anchored, glm::vec2 sizeDelta, glm::vec2* pivotInParent) {
    const glm::vec2 lo = parent.min() + parent.size() * aMin;
    const glm::vec2 hi = parent.min() + parent.size() * aMax;
    const glm::vec2 size = hi - lo + sizeDelta;
    if (pivotInParent) *pivotInParent = lo + (hi - lo) * piv + anchored;
    return {-size.x * piv.x, -size.y * piv.y, size.x, size.y};
}

void RectTransform::ApplyLayout(const UiRect& parentRect, const glm::mat3& parentToScreen) {
    glm::vec2 pivotInParent;
    rect_ = RectInParent(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, &pivotInParent);
    const Transform* t = transform();
    // An exactly unrotated object skips the conversion to Euler angles.
    const bool upright = t->localRotation == glm::quat(1, 0, 0, 0);
    const float roll = upright ? 0.0f : glm::radians(t->localEulerAngles().z);
    // Read from right to left: scale and roll about the object's own pivot, move to the pivot's
    // place in the parent, then apply the parent's map.
    localToScreen_ = parentToScreen * Translate(pivotInParent) * RollAndScale(roll, glm::vec2(t->localScale));
}

void RectTransform::SetLayout(const UiRect& rect, const glm::mat3& toScreen) {
    rect_ = rect;
    localToScreen_ = toScreen;
}

}  // namespace qv
