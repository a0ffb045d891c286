#pragma once

#include <memory>

#include "engine/render/PostProcessProfile.h"

namespace qv::test {

// Two screen looks for the renderer's tests: a mild one close to the picture as drawn, and a
// strong one (rich colour, dark corners, radial blur) that no test could mistake for it.
inline std::shared_ptr<PostProcessProfile> MildLook() {
    return std::make_shared<PostProcessProfile>(
        PostProcessProfile{.name = "Mild", .saturation = 1.08f, .contrast = 1.04f, .vignette = 0.18f, .bloom = 0.25f});
}

inline std::shared_ptr<PostProcessProfile> StrongLook() {
    return std::make_shared<PostProcessProfile>(PostProcessProfile{.name = "Strong",
                                                                   .saturation = 1.45f,
                                                                   .contrast = 1.15f,
                                                                   .vignette = 0.55f,
                                                                   .radialBlur = 1.0f,
                                                                   .bloom = 0.6f,
                                                                   .exposure = 1.06f,
                                                                   .tint = {1.04f, 1.0f, 0.95f}});
}

}  // namespace qv::test
