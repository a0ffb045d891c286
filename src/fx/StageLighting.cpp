#include "fx/StageLighting.h"

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace qv {

void StageLighting::OnEnable() {
    kept_.sky = RenderSettings::skybox;
    kept_.ambientIntensity = RenderSettings::ambientIntensity;
    kept_.ambientLight = RenderSettings::ambientLight;
    if (sky) RenderSettings::skybox = sky;
    RenderSettings::ambientIntensity = ambientIntensity;
    RenderSettings::ambientLight = ambientLight;
    if (Light* sun = Light::sun()) {
        kept_.sunIntensity = sun->intensity;
        sun->intensity = sunIntensity;
    }
    applied_ = true;
}

void StageLighting::OnDisable() {
    if (!applied_) return;
    RenderSettings::skybox = kept_.sky;
    RenderSettings::ambientIntensity = kept_.ambientIntensity;
    RenderSettings::ambientLight = kept_.ambientLight;
    if (Light* sun = Light::sun()) sun->intensity = kept_.sunIntensity;
    applied_ = false;
}

}  // namespace qv
