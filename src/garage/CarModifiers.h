#pragma once

#include <memory>
#include <vector>

namespace qv {

class Mesh;

// The parts every car can wear. roofventLight[k] lights roofvent[k] and spoilerLight[k]
// lights spoiler[k]; a light is always chosen with its partner's index.
struct CarModifiers {
    std::vector<std::shared_ptr<Mesh>> wheel;
    std::vector<std::shared_ptr<Mesh>> rim;
    std::vector<std::shared_ptr<Mesh>> roofvent;
    std::vector<std::shared_ptr<Mesh>> roofventLight;
    std::vector<std::shared_ptr<Mesh>> spoiler;
    std::vector<std::shared_ptr<Mesh>> spoilerLight;
};

}  // namespace qv
