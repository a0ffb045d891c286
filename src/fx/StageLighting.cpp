/*
 * Swaps the scene's global render settings for the set's own on enable and puts them back on
 * disable. OnEnable copies a setting into kept_ before overwriting it, and applied_ records that
 * kept_ holds values to restore. Lamps are placed once, on enable, so a set that moves later
 * leaves them behind.
 */
#include "fx/StageLighting.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace qv {

void StageLighting::OnEnable() {
    kept_.sky = RenderSettings::skybox;
    kept_.ambientIntensity = RenderSettings::ambientIntensity;
    kept_.ambientLight = RenderSettings::ambientLight;
    // A set without a sky of its own keeps the scene's.
    if (sky) RenderSettings::skybox = sky;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::ambientLight = ambientLight;
    if (Light* sun = Light::sun()) {
        kept_.sunIntensity = sun->intensity;
        sun->intensity = sunIntensity;
    }
    // Copied first, because LightLamps clears this list.
    kept_.extraLights = RenderSettings::extraLights;
    LightLamps();
    applied_ = true;
}

// The set's lamps take the place of whatever extra lights the scene had; they stand where the
// set stands as it comes up.
void StageLighting::LightLamps() const {
    if (lamps.size() > static_cast<size_t>(RenderSettings::maxExtraLights)) {
        Log::WarningOnce(gameObject->name + ": only the first " + std::to_string(RenderSettings::maxExtraLights) +
                         " of its " + std::to_string(lamps.size()) + " lamps light the set");
    }
    RenderSettings::extraLights.clear();
    const Transform* set = transform();
    const float scale = set->lossyScale().x;
    for (const Lamp& lamp : lamps) {
        ExtraLight light;
        light.kind = ExtraLight::Kind::Near;
        light.position = set->TransformPoint(lamp.position);
        light.color = lamp.color;
        light.intensity = lamp.intensity;
        // World range follows the x scale alone: a range of 10 under a scale of 2 becomes 20.
        light.range = lamp.range * scale;
        RenderSettings::extraLights.push_back(light);
    }
}

void StageLighting::OnDisable() {
    // A disable with nothing applied must not write kept_ over the scene.
    if (!applied_) return;
    RenderSettings::skybox = kept_.sky;
    RenderSettings::ambientIntensity = kept_.ambientIntensity;
    RenderSettings::ambientLight = kept_.ambientLight;
    if (Light* sun = Light::sun()) sun->intensity = kept_.sunIntensity;
    RenderSettings::extraLights = kept_.extraLights;
    applied_ = false;
}

}  // namespace qv
