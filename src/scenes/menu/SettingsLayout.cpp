#include "scenes/menu/SettingsLayout.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace qv {

// Only a change of shape moves anything, so a steady screen costs one comparison a frame.
void SettingsLayout::Arrange() {
    if (!canvas || !left || !right) return;
    const glm::vec2 size = canvas->size();
    const bool portrait = size.x < 2 * columnWidth + columnGap;
    if (arranged_ && portrait == portrait_) return;
    arranged_ = true;
    portrait_ = portrait;
    const float halfStep = (portrait ? columnHeight : columnWidth) * 0.5f + columnGap * 0.5f;
    const glm::vec2 offset = portrait ? glm::vec2(0, halfStep) : glm::vec2(-halfStep, 0);
    const glm::vec2 columnSize(columnWidth, columnHeight);
    const glm::vec2 belowTitle(0, -titleRoom);
    left->Place({0.5f, 0.5f}, belowTitle + offset, columnSize);
    right->Place({0.5f, 0.5f}, belowTitle - offset, columnSize);
}

}  // namespace qv
