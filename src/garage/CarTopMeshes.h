#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "garage/CarBodyProfile.h"

namespace qv {

class Mesh;

// The painted top bodies of a car: the roof and its pillars, with one extra feature per
// variant (stripes, scoops, louvres, a blower, a targa hoop...).
class CarTopMeshes {
public:
    static const std::vector<std::string>& StyleNames();
    // Null when the style is not one of StyleNames().
    static std::shared_ptr<Mesh> Build(const CarBodyProfile& profile, std::string_view style);
};

}  // namespace qv
