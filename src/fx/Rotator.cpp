/*
 * Turns an object by an angle proportional to the frame's elapsed time.
 */
#include "fx/Rotator.h"

#include "engine/core/Time.h"

namespace qv {

void Rotator::Update() { transform()->Rotate(glm::vec3(x, y, z) * (Time::deltaTime() * degreesPerUnit)); }

}  // namespace qv
