/*
 * Keeps each light in LiveSet<Light> while it is live, so that sun() can take the earliest;
 * several hooks may remove the same light, as Remove ignores absent ones.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/LiveSet.h"

namespace qv {

Light::~Light() { LiveSet<Light>::Remove(this); }

Light* Light::sun() {
    const auto& lights = LiveSet<Light>::items();
    return lights.empty() ? nullptr : lights.front();
}

glm::vec3 Light::direction() const { return transform()->forward(); }

void Light::OnComponentLive() { LiveSet<Light>::Add(this); }
void Light::OnComponentDead() { LiveSet<Light>::Remove(this); }
void Light::OnComponentDestroy() { LiveSet<Light>::Remove(this); }

}  // namespace qv
