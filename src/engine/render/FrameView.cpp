/*
 * Gathers what a frame's shaders need and sends it to them. FrameView holds the matrices, camera
 * axes and frustum planes of one view; FrameLighting holds the sun, sky, fog and extra lights read
 * from the scene. FromScene does not set the shadow matrix or shadow values, which Apply sends as
 * it finds them. Apply takes both halves, so one lighting can serve several views.
 */
#include "engine/render/FrameView.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/exponential.hpp>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderProgram.h"

namespace qv {

FrameView FrameView::From(const Camera& camera, glm::ivec4 viewport) {
    // A viewport of zero height is treated as one pixel high to avoid dividing by zero.
    const float aspect = static_cast<float>(viewport.z) / static_cast<float>(glm::max(1, viewport.w));
    FrameView v = FromMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix(aspect), viewport);
    v.camera = &camera;
    v.cullingMask = camera.cullingMask;
    const Transform* t = camera.transform();
    // Replaces the position and axes that FromMatrices took from the inverted view, whose x axis
    // is reversed for a mirrored camera.
    v.position = t->position();
    v.right = t->right();
    v.up = t->up();
    return v;
}

FrameView FrameView::FromMatrices(const glm::mat4& view, const glm::mat4& projection, glm::ivec4 viewport) {
    FrameView v;
    v.viewport = viewport;
    v.view = view;
    v.projection = projection;
    v.viewProj = projection * view;
    const glm::mat4 toWorld = glm::inverse(view);
    v.position = glm::vec3(toWorld[3]);
    v.right = glm::vec3(toWorld[0]);
    v.up = glm::vec3(toWorld[1]);
    // Gribb and Hartmann: each plane is a sum or difference of the matrix rows.
    const glm::mat4 m = glm::transpose(v.viewProj);
    // After the transpose m[i] is row i, so m[3] + m[0] is the plane where clip x = -w, the left
    // edge. The order is left, right, bottom, top, near, far, with positive values inside.
    const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // Dividing by the normal's length makes a plane's dot product a distance in world units.
    for (int i = 0; i < 6; ++i) v.frustum[i] = planes[i] / glm::length(glm::vec3(planes[i]));
    return v;
}

// Tests the box corner farthest along each plane's normal: if even that is outside, the whole box
// is. For the plane (1, 0, 0, 5) and max.x = -6 the result is -1, so the box is rejected. A box
// outside near a frustum corner can still pass, which costs a draw but loses nothing visible.
bool FrameView::Sees(glm::vec3 min, glm::vec3 max) const {
    for (const glm::vec4& p : frustum) {
        const glm::vec3 far(p.x >= 0 ? max.x : min.x, p.y >= 0 ? max.y : min.y, p.z >= 0 ? max.z : min.z);
        if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
    }
    return true;
}

FrameLighting FrameLighting::FromScene() {
    FrameLighting l;
    if (const Light* sun = Light::sun()) {
        // Negated to point from the scene towards the sun.
        l.sunDirection = -glm::normalize(sun->direction());
        // The power 2.2 brings the colour to linear light before the intensity scales it, so 0.5
        // becomes about 0.22; skySunColor keeps the unconverted colour.
        l.sunColor = glm::pow(glm::vec3(sun->color), glm::vec3(2.2f)) * sun->intensity;
        l.skySunColor = glm::vec3(sun->color);
    }
    const Material* sky = RenderSettings::skybox.get();
    l.hasSky = sky && sky->shader == MaterialShader::Sky;
    const glm::vec3 ambient(RenderSettings::ambientLight);
    // Without a sky material all three bands take the ambient colour, which also stands in for a
    // colour the material lacks.
    l.skyTop = l.hasSky ? glm::vec3(sky->GetColor("_TopColor", glm::vec4(ambient, 1))) : ambient;
    l.skyHorizon = l.hasSky ? glm::vec3(sky->GetColor("_HorizonColor", glm::vec4(ambient, 1))) : ambient;
    l.skyBottom = l.hasSky ? glm::vec3(sky->GetColor("_BottomColor", glm::vec4(ambient, 1))) : ambient;
    if (l.hasSky) {
        l.skySunColor *= glm::vec3(sky->GetColor("_SunColor", glm::vec4(1)));
        l.sunSize = sky->GetFloat("_SunSize", 0.035f);
        // With no sun in the scene the intensity is zero, whatever the material says.
        l.sunIntensity = Light::sun() ? sky->GetFloat("_SunIntensity", 1.0f) : 0.0f;
    }
    l.ambient = RenderSettings::ambientIntensity;
    if (RenderSettings::fog) {
        // Shifted by one, so a fogMode of value 0 is sent as 1.
        const float mode = 1.0f + static_cast<float>(RenderSettings::fogMode);
        l.fog = {mode, RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fogDensity};
        l.fogColor = glm::vec3(RenderSettings::fogColor);
        l.fogHorizon = RenderSettings::fogHorizon;
    }
    l.TakeExtraLights();
    return l;
}

void FrameLighting::TakeExtraLights() {
    static_assert(RenderSettings::maxExtraLights == std::tuple_size_v<decltype(extraLightPosition)>);
    const auto& lights = RenderSettings::extraLights;
    // Lights past the fixed array size are dropped in list order.
    extraLightCount = static_cast<int>(std::min<size_t>(lights.size(), RenderSettings::maxExtraLights));
    for (int i = 0; i < extraLightCount; ++i) {
        const ExtraLight& x = lights[static_cast<size_t>(i)];
        const bool near = x.kind == ExtraLight::Kind::Near;
        // A zero direction cannot be normalized, so such a light shines from straight above.
        const glm::vec3 towards = glm::length(x.direction) > 0 ? -glm::normalize(x.direction) : glm::vec3(0, 1, 0);
        // The fourth component tells the kinds apart: 1 with a position, 0 with a direction
        // towards the light.
        extraLightPosition[i] = near ? glm::vec4(x.position, 1) : glm::vec4(towards, 0);
        // Negative channels are cut to zero first, because a fractional power of a negative number
        // is undefined.
        const glm::vec3 linear = glm::pow(glm::max(glm::vec3(x.color), glm::vec3(0)), glm::vec3(2.2f)) * x.intensity;
        // A near light's range stays above zero; a directional one carries 0 there.
        extraLightColor[i] = glm::vec4(linear, near ? std::max(x.range, 0.001f) : 0.0f);
    }
}

void FrameLighting::Apply(ShaderProgram& p, const FrameView& view) const {
    p.Set("uViewProj", view.viewProj);
    p.Set("uCameraPos", view.position);
    p.Set("uSunDir", glm::normalize(sunDirection));
    p.Set("uSunColor", sunColor);
    p.Set("uSkyTop", skyTop);
    p.Set("uSkyHorizon", skyHorizon);
    p.Set("uSkyBottom", skyBottom);
    p.Set("uAmbient", ambient);
    // The sky colours are stored unconverted and sent that way too; these linear copies feed the
    // ambient terms.
    const glm::vec3 topLinear = glm::pow(glm::max(skyTop, glm::vec3(0)), glm::vec3(2.2f));
    const glm::vec3 horizonLinear = glm::pow(glm::max(skyHorizon, glm::vec3(0)), glm::vec3(2.2f));
    const glm::vec3 bottomLinear = glm::pow(glm::max(skyBottom, glm::vec3(0)), glm::vec3(2.2f));
    p.Set("uSkyHorizonLinear", horizonLinear);
    // The lit program's light from below (the ground, lit by the sky) and from above.
    p.Set("uAmbientGround", bottomLinear * 0.6f + horizonLinear * 0.15f);
    // Light from above is the midpoint of horizon and top.
    p.Set("uAmbientSky", glm::mix(horizonLinear, topLinear, 0.5f));
    p.Set("uShadowMatrix", shadowMatrix);
    p.Set("uShadow", shadow);
    p.Set("uShadowMap", kShadowMapUnit);
    p.Set("uFog", fog);
    p.Set("uFogColor", fogColor);
    p.Set("uFogHorizon", fogHorizon);
    // A set without extra lights sends only their count.
    p.Set("uExtraLightCount", extraLightCount);
    // TakeExtraLights filled just this many entries, so no more are sent.
    if (extraLightCount > 0) {
        p.Set("uExtraLightPosition", extraLightPosition.data(), extraLightCount);
        p.Set("uExtraLightColor", extraLightColor.data(), extraLightCount);
    }
}

}  // namespace qv
