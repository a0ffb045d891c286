#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace qv {

class Mesh;

// The shared tyres and rims, built for a wheel of diameter 1 and width 1 turning about x,
// its outer face towards +x. The wheel slot scales them to each car's wheel size.
class WheelMeshes {
public:
    static constexpr float rimRadius = 0.355f;

    static const std::vector<std::string>& TyreStyles();
    static const std::vector<std::string>& RimStyles();
    // Null when the style is unknown. `accent` colours a sidewall ring where the style has one.
    static std::shared_ptr<Mesh> Tyre(std::string_view style, glm::vec4 accent);
    static std::shared_ptr<Mesh> Rim(std::string_view style, glm::vec4 color);
};

}  // namespace qv
