#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "garage/CarBodyProfile.h"

namespace qv {

class Mesh;

// The head lamps and tail lamps of a car, one pair per mesh, laid on the body's nose or tail.
class CarLightMeshes {
public:
    static const std::vector<std::string>& HeadlightStyles();
    static const std::vector<std::string>& RearlightStyles();
    // Null when the style is not one of the lists above.
    static std::shared_ptr<Mesh> Headlight(const CarBodyProfile& profile, std::string_view style);
    static std::shared_ptr<Mesh> Rearlight(const CarBodyProfile& profile, std::string_view style);
};

}  // namespace qv
