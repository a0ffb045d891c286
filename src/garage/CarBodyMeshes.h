#pragma once

#include <memory>

#include "garage/CarBodyProfile.h"

namespace qv {

class Mesh;

// The two body meshes of a car: the painted shell and the parts in the car's own material
// (glass, bumpers, grille, skirts, mirrors, exhausts; a roll cage or a load bed on some).
class CarBodyMeshes {
public:
    static std::shared_ptr<Mesh> Shell(const CarBodyProfile& profile);
    static std::shared_ptr<Mesh> Trim(const CarBodyProfile& profile);
};

}  // namespace qv
