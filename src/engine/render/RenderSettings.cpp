/*
 * Puts the scene-wide look back to its defaults, which repeat the header's initialisers: a default
 * changed there must change here too.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace qv {

void RenderSettings::Reset() {
    skybox.reset();
    fog = false;
    fogMode = FogMode::Linear;
    fogColor = {0.75f, 0.82f, 0.9f, 1};
    fogStartDistance = 50.0f;
    fogEndDistance = 400.0f;
    fogDensity = 0.01f;
    fogHorizon = 0.85f;
    ambientIntensity = 1.0f;
    ambientLight = {0.45f, 0.5f, 0.58f, 1};
    extraLights.clear();
}

}  // namespace qv
