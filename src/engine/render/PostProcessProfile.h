#pragma once

#include <memory>
#include <string>

#include <glm/vec3.hpp>

namespace qv {

// A look for the whole screen. The neutral values leave the picture as drawn.
struct PostProcessProfile {
    std::string name = "Profile";
    float saturation = 1.0f;  // 0 grey, 1 as drawn, above 1 richer
    float contrast = 1.0f;
    float vignette = 0.0f;    // darkening of the corners, 0..1
    float radialBlur = 0.0f;  // streaks towards the centre, 0..1 and more
    float bloom = 0.0f;       // glow around what is brighter than the threshold
    float bloomThreshold = 0.75f;
    float exposure = 1.0f;
    glm::vec3 tint{1, 1, 1};

    // Between a and b by t in 0..1.
    static PostProcessProfile Lerp(const PostProcessProfile& a, const PostProcessProfile& b, float t);
};

}  // namespace qv
