#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace qv {

class Mesh;

// A shared part and the lamps that belong to it.
struct LitPart {
    std::shared_ptr<Mesh> part;
    std::shared_ptr<Mesh> light;
};

// The shared roof vents and spoilers with their lamps. Each stands on its mount (y 0) with
// the car's nose towards +z: roof vents on a roof about 1.1 m wide and 1 m long, spoilers on
// a deck 1.8 m wide, the wing trailing backwards.
class AeroMeshes {
public:
    static const std::vector<std::string>& RoofventStyles();
    static const std::vector<std::string>& SpoilerStyles();
    // Empty meshes when the style is unknown.
    static LitPart Roofvent(std::string_view style, glm::vec4 lightColor);
    static LitPart Spoiler(std::string_view style, glm::vec4 lightColor);
};

}  // namespace qv
