/*
 * Builds a fresh profile on every call, so changing one returned look never alters another; Normal
 * leaves radialBlur, exposure and tint at the profile's own defaults, while Boost sets those too.
 */
#include "race/flow/RaceLooks.h"

namespace qv {

std::shared_ptr<PostProcessProfile> RaceLooks::Normal() {
    auto p = std::make_shared<PostProcessProfile>();
    p->name = "Normal";
    p->saturation = 1.08f;
    p->contrast = 1.04f;
    p->vignette = 0.18f;
    p->bloom = 0.25f;
    return p;
}

std::shared_ptr<PostProcessProfile> RaceLooks::Boost() {
    auto p = std::make_shared<PostProcessProfile>();
    p->name = "Boost";
    p->saturation = 1.45f;
    p->contrast = 1.15f;
    p->vignette = 0.55f;
    p->radialBlur = 1.0f;
    p->bloom = 0.6f;
    p->exposure = 1.06f;
    p->tint = {1.04f, 1.0f, 0.95f};
    return p;
}

}  // namespace qv
