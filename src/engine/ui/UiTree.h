#pragma once

#include <optional>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace qv {

class GameObject;

// One graphic placed by the layout, in drawing order. The context's pixel scale and the way back
// from the screen are worked out only when the graphic is drawn or tested against a pointer.
struct UiItem {
    Graphic* graphic = nullptr;
    GraphicContext context;
    std::optional<UiRect> clip;  // drawable pixels
    bool blocksRaycasts = true;  // as the fading groups above say
};

// The layout of every live canvas for one screen size: walks each canvas's active objects,
// places their rects, applies fading groups, masks and widget state, and lists the graphics in
// drawing order (later is on top). Pointers are tested against the same list.
class UiTree {
public:
    void Build(glm::ivec2 screen);
    const std::vector<UiItem>& items() const { return items_; }
    glm::ivec2 screen() const { return screen_; }
    // The topmost graphic that takes pointers at this point, or null.
    const UiItem* Raycast(glm::vec2 screenPoint) const;
    void Populate(UiDrawList& list) const;

private:
    struct WalkState {
        UiRect rect;
        glm::mat3 toScreen{1};
        float alpha = 1;
        bool blocksRaycasts = true;
        bool interactable = true;
        std::optional<UiRect> clip;
    };

    void Visit(GameObject* go, WalkState state, bool isRoot);
    void ApplyGroups(GameObject* go, WalkState& state);
    void AddGraphics(GameObject* go, const WalkState& state);

    glm::ivec2 screen_{0};
    std::vector<UiItem> items_;
};

}  // namespace qv
