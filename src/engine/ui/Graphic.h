#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace qv {

class RectTransform;

// Where the layout put a graphic for this frame.
struct GraphicContext {
    glm::mat3 toScreen{1};  // the object's units to drawable pixels
    UiRect rect;            // the object's rect in its own units
    float alpha = 1;        // product of the fading groups above
    glm::vec2 pixelScale{1};  // drawable pixels per unit along the object's x and y
};

// One quad of a graphic, in the object's units.
struct GraphicQuad {
    UiRect local;
    UiRect uv{0, 0, 1, 1};       // GL texture coordinates at the lower-left and upper-right corners
    glm::vec4 color{1};
    UiRect shapeRect;            // the shape the shader masks (rounded rect, fill), usually `local`
    glm::vec4 shape{-1, 0, 0, 0};  // as UiVertex::shape
    glm::vec4 fill{1, 0, 0, 1};
    float growPixels = 0;        // room around a shape for its soft or anti-aliased edge
};

// Something a canvas draws: an image or a text. It is a pointer target while raycastTarget is set
// (an invisible one too, unless a fading group lets pointers through); the pointer then goes to
// the nearest press or drag handler on its object or above.
class Graphic : public Component {
public:
    Graphic() { AddKind(kKindGraphic); }

    glm::vec4 color{1};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The colour drawn: color times the tint of a button or slider that drives this graphic.
    glm::vec4 drawColor() const { return color * tint; }

    // Engine.
    glm::vec4 tint{1};
    virtual void Populate(UiDrawList& list, const GraphicContext& context) = 0;

protected:
    static void EmitQuad(UiDrawList& list, const GraphicContext& context, const UiTexture* texture, const GraphicQuad& quad);
};

template <>
struct ComponentKindOf<Graphic> {
    static constexpr uint32_t value = kKindGraphic;
};

}  // namespace qv
