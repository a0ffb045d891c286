/*
 * Blends two screen looks field by field into a new one.
 */
#include "engine/render/PostProcessProfile.h"

#include <algorithm>

#include <glm/common.hpp>

namespace qv {

PostProcessProfile PostProcessProfile::Lerp(const PostProcessProfile& a, const PostProcessProfile& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The copy supplies the name, which cannot be blended: a's below 0.5, b's from there on. A
    // number without its own mix line would jump at that point too.
    PostProcessProfile p = t < 0.5f ? a : b;
    p.saturation = glm::mix(a.saturation, b.saturation, t);
    p.contrast = glm::mix(a.contrast, b.contrast, t);
    p.vignette = glm::mix(a.vignette, b.vignette, t);
    p.radialBlur = glm::mix(a.radialBlur, b.radialBlur, t);
    p.bloom = glm::mix(a.bloom, b.bloom, t);
    p.bloomThreshold = glm::mix(a.bloomThreshold, b.bloomThreshold, t);
    p.exposure = glm::mix(a.exposure, b.exposure, t);
    p.tint = glm::mix(a.tint, b.tint, t);
    return p;
}

}  // namespace qv
