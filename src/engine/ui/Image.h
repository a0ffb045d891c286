#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSprite.h"

namespace qv {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

// A coloured rectangle, picture or shape. With a fill method, only fillAmount (0..1) of it shows:
// horizontal fills from the left (fillOrigin 0) or right (1), vertical from the bottom (0) or top
// (1), radial sweeps from the bottom (0), right (1), top (2) or left (3), clockwise unless told not.
class Image : public Graphic {
public:
    std::shared_ptr<UiSprite> sprite;  // null: a plain rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // a picture keeps its proportions inside the rect

    void Populate(UiDrawList& list, const GraphicContext& context) override;

private:
    UiRect PictureRect(const UiRect& rect) const;
};

}  // namespace qv
