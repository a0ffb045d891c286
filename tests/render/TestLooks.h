#pragma once

#include <memory>

#include "engine/render/PostProcessProfile.h"

namespace qv::test {

// Two screen looks for the renderer's tests: a mild one close to the picture as drawn, and a
// strong one (rich colour, dark corners, radial blur) that no test could mistake for it.
inline std::shared_ptr<PostProcessProfile> MildLook() {
    auto p = std::make_shared<PostProcessProfile>();
    p->name = "Mild";
    p->saturation = 1.08f;
    p->contrast = 1.04f;
    p->vignette = 0.18f;
    p->bloom = 0.25f;
    return p;
}

inline std::shared_ptr<PostProcessProfile> StrongLook() {
    auto p = std::make_shared<PostProcessProfile>();
    p->name = "Strong";
    p->saturation = 1.45f;
    p->contrast = 1.15f;
    p->vignette = 0.55f;
    p->radialBlur = 1.0f;
    p->bloom = 0.6f;
    p->exposure = 1.06f;
    p->tint = {1.04f, 1.0f, 0.95f};
    return p;
}

}  // namespace qv::test
