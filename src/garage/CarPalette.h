#pragma once

#include <glm/vec4.hpp>

namespace qv {

// Vertex shades of the built car parts. Each multiplies the colour of the material the part
// is drawn with (white for lamps, tyres and rims, the paint or the car's own material else).
struct CarPalette {
    static constexpr glm::vec4 paint{1, 1, 1, 1};
    static constexpr glm::vec4 underside{0.14f, 0.14f, 0.15f, 1};
    static constexpr glm::vec4 glass{0.13f, 0.17f, 0.23f, 1};
    static constexpr glm::vec4 trim{0.07f, 0.07f, 0.08f, 1};
    static constexpr glm::vec4 grille{0.03f, 0.03f, 0.035f, 1};
    static constexpr glm::vec4 chrome{0.88f, 0.88f, 0.9f, 1};
    static constexpr glm::vec4 carbon{0.1f, 0.1f, 0.11f, 1};
    static constexpr glm::vec4 metalDark{0.3f, 0.3f, 0.32f, 1};
    static constexpr glm::vec4 rubber{0.09f, 0.09f, 0.1f, 1};
    static constexpr glm::vec4 sidewall{0.13f, 0.13f, 0.14f, 1};
    static constexpr glm::vec4 lampWhite{1, 1, 1, 1};
    static constexpr glm::vec4 lampWarm{1, 0.93f, 0.75f, 1};
    static constexpr glm::vec4 lampIce{0.72f, 0.88f, 1, 1};
    static constexpr glm::vec4 lampAmber{1, 0.55f, 0.08f, 1};
    static constexpr glm::vec4 lampRed{0.86f, 0.04f, 0.04f, 1};
    static constexpr glm::vec4 lampBright{1, 0.3f, 0.22f, 1};
    static constexpr glm::vec4 lampBlue{0.15f, 0.35f, 1, 1};
    static constexpr glm::vec4 bezel{0.06f, 0.06f, 0.07f, 1};
    static constexpr glm::vec4 redBezel{0.22f, 0.02f, 0.02f, 1};
};

}  // namespace qv
