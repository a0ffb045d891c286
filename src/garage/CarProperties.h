#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "garage/DeferredCarLayout.h"

namespace qv {

class Material;
class Mesh;

// One car of the catalogue. Copied by value; the meshes and the material are shared.
struct CarProperties {
    std::string name;
    bool isExclusive = false;
    bool votingOn = false;
    int32_t AIReplaceExclusive = 0;
    std::shared_ptr<Material> carMat;
    glm::vec4 defaultColor{1, 1, 1, 1};
    glm::vec4 topBodyOverideColor{1, 1, 1, 1};
    int32_t cost = 0;
    float maxSpeed = 0;      // km/h
    float acceleration = 0;  // seconds, smaller is quicker
    float nitro = 0;         // boost seconds
    float handling = 0;      // shown as handling + 70
    std::shared_ptr<Mesh> body1Mesh;
    std::shared_ptr<Mesh> body2Mesh;
    std::vector<std::shared_ptr<Mesh>> bodyTopMesh;
    std::vector<std::shared_ptr<Mesh>> headlight;
    std::vector<std::shared_ptr<Mesh>> rearlight;
    // Where this body puts the shared parts (wheels, roof vent, spoiler, brake lights).
    DeferredCarLayout layout;
};

}  // namespace qv
