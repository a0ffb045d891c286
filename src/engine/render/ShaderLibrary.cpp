/*
 * Holds the GLSL of seven programs as string constants and turns it into linked programs, whole or
 * with parts compiled out. Source pairs a vertex text with a fragment text, Build puts the feature
 * #define lines in front of the fragment text, and ShaderProgram compiles the pair. Load builds
 * the full programs first and has to succeed before either Get is called; Get with fewer features
 * then builds a variant on demand and keeps it until the next Load. Lit colours are worked out in
 * linear light and turned into display values before fog, so uFogColor is a display value wherever
 * it is mixed in.
 */
#include "engine/render/ShaderLibrary.h"

#include <utility>

#include "engine/core/Log.h"

namespace qv {

namespace {

// Shared by every lit surface and the sky: colours arrive as authored (sRGB-like), lighting
// runs in linear light and is tone mapped back.
constexpr const char* kCommon = R"(
uniform vec3 uSkyTop;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyBottom;
uniform vec4 uFog;        // x: mode (0 off, 1 linear, 2 exp, 3 exp2), y: start, z: end, w: density
uniform vec3 uFogColor;
uniform float uFogHorizon;

// c^2.2 over 0..1 (an authored colour) to within a third of a display step once shown, from
// two square roots and a few products instead of a logarithm and a power a channel.
vec3 ToLinear(vec3 c) {
    vec3 x = clamp(c, 0.0, 1.0);
    vec3 q = sqrt(sqrt(x));
    return x * x * q * (1.4635628 + q * (-0.7804289 + q * 0.3197878));
}
// c^(1 / 2.2) over 0..1 (what the tone map gives) to within a third of a display step, from two
// square roots and a few products instead of a logarithm and a power a channel.
vec3 ToDisplay(vec3 c) {
    vec3 s = sqrt(clamp(c, 0.0, 1.0));
    vec3 q = sqrt(s);
    return s * (1.5278605 - 1.2339256 * q + s * (1.0904067 - 0.3851466 * q));
}

vec3 Tonemap(vec3 x) {
    x *= 0.9;
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}

// One power for either half: both sides of a choice cost a software renderer.
vec3 SkyGradient(vec3 dir) {
    float t = dir.y;
    float f = pow(clamp(abs(t), 0.0, 1.0), t > 0.0 ? 0.55 : 0.35);
    return mix(uSkyHorizon, t > 0.0 ? uSkyTop : uSkyBottom, f);
}

float FogFactor(float dist) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - dist) / max(uFog.z - uFog.y, 0.0001), 0.0, 1.0);
    if (uFog.x < 2.5) return exp(-uFog.w * dist);
    float d = uFog.w * dist;
    return exp(-d * d);
}
)";

// Serves the lit, unlit and shadow depth programs. The model matrix comes in as four column
// attributes (locations 4 to 7), so it is vertex input and not a uniform. It has to be affine, as
// world.xyz is used without dividing by w. The normal leaves here unnormalised and the lit
// fragment normalises it. With scale (2, 1, 1), normal (1, 1, 0) becomes (0.25, 1, 0) after the
// division and (0.5, 1, 0) after the matrix, still at right angles to the stretched edge (2, -1,
// 0). The 1e-12 floor keeps an axis scaled to zero from dividing by zero.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;

uniform mat4 uViewProj;
uniform vec4 uTexST;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;

void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorldPos = world.xyz;
    // The inverse transpose of rotation times scale, without inverting: divide by scale squared.
    mat3 m = mat3(model);
    vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
    vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
    vUv = aUv * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// Relies on kCommon and on the kSharpSkySmoothness constant that Source puts in front. The sun's
// shadow is looked up only where nl is above 0, since a face turned away gets no sun anyway. The
// push along the normal runs from one offset facing the sun to two at grazing angles, and shadows
// fade over the last fifth of their reach. An extra light with w 0 never fades; one with w 1 fades
// by the square of 1 - d^2 / range^2, so at half its range it keeps 0.75 squared, about 0.56. Fog
// is mixed in after the tone map, and alpha skips the lighting altogether.
constexpr const char* kLitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColorLinear;   // the material's colour in linear light
uniform float uMetallic;
uniform float uSmoothness;
uniform float uShininess;       // of the highlight, from the smoothness, worked out per material
uniform vec3 uEmissionLinear;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;
uniform vec3 uSunDir;     // towards the sun, normalised
uniform vec3 uSunColor;   // linear colour times intensity
uniform float uAmbient;
uniform vec3 uSkyHorizonLinear;  // the sky's horizon in linear light, worked out once a frame
uniform vec3 uAmbientGround;     // the light from below and from above, likewise
uniform vec3 uAmbientSky;
uniform highp sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform vec4 uShadow;     // x: 1 with a shadow map, y: normal offset (world), z: one texel (map), w: reach
const int kMaxExtraLights = 4;
uniform int uExtraLightCount;
uniform vec4 uExtraLightPosition[kMaxExtraLights];  // xyz: towards a far light (w 0), a near one's position (w 1)
uniform vec4 uExtraLightColor[kMaxExtraLights];     // rgb: linear colour times intensity, a: a near one's range

layout(location = 0) out vec4 oColor;

// How much of the sun reaches this point: two filtered lookups either side of it, each a
// compared 2 x 2 of the map, give a soft edge three texels wide at half what four cost, and
// the point is first moved off its surface along the normal, by more where the sun grazes it,
// so that a surface never shades itself (acne) while the depth bias can stay small (no shadow
// floating off its caster). Shadows fade out towards the end of the map's reach.
float SunShadow(vec3 n, float nl) {
#ifndef QV_SHADOWS
    return 1.0;
#else
    if (uShadow.x < 0.5) return 1.0;
    float dist = length(vWorldPos - uCameraPos);
    if (dist > uShadow.w) return 1.0;
    vec3 p = vWorldPos + n * uShadow.y * (2.0 - nl);
    vec3 c = (uShadowMatrix * vec4(p, 1.0)).xyz;
    if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
    float t = uShadow.z;
    float lit = texture(uShadowMap, vec3(c.xy + vec2(-0.75, -1.25) * t, c.z));
    lit += texture(uShadowMap, vec3(c.xy + vec2(0.75, 1.25) * t, c.z));
    return mix(lit * 0.5, 1.0, smoothstep(uShadow.w * 0.8, uShadow.w, dist));
#endif
}

// The surface as the extra lights see it, worked out once for all of them.
struct Surface {
    vec3 n;
    vec3 v;
    vec3 diffuse;
    vec3 albedo;      // in linear light
    float metallic;
    float smoothness;
    float coat;       // how much clear coat plain paint wears
    float matte;      // how rough and unmetallic
};

// A set's own lights (a studio's key and rim) are what a car on show is judged by, so each
// finish answers them in its own way. A lamp is a soft box, and a mirror shows its shape with a
// crisp edge where a highlight would be a spot lost on a flat face: metal mirrors it in its own
// colour only, over a wide glow of that colour; a coat mirrors it white and fainter, with a
// small glint; rough paint mirrors nothing and only wraps the light softly round its shape.
const float kSoftBoxEdge = 0.93;    // cosine of the box's half angle as a mirror sees it
const float kSoftBoxBlur = 0.02;
vec3 ExtraLight(Surface s, vec4 position, vec4 color) {
    vec3 toLight = position.xyz - vWorldPos * position.w;
    float dist = length(toLight);
    vec3 l = toLight / max(dist, 0.0001);
    float fade = 1.0 - position.w * clamp(dist * dist / (color.a * color.a + 0.0001), 0.0, 1.0);
    float nl = max(dot(s.n, l), 0.0);
    float nh = max(dot(s.n, normalize(l + s.v)), 0.0);
    float rl = dot(reflect(-s.v, s.n), l) * step(0.0, dot(s.n, l));
    float wrapped = max(dot(s.n, l) + 0.6, 0.0) / 1.6;
    vec3 diffuse = s.diffuse * mix(nl, wrapped * wrapped, s.matte);
    float blur = kSoftBoxBlur + (1.0 - s.smoothness) * 0.1;
    float box = smoothstep(kSoftBoxEdge - blur, kSoftBoxEdge, rl);
    vec3 metal = s.metallic * s.albedo * (box * 2.6 + pow(max(rl, 0.0), 6.0) * 0.5);
    // The glint needs a coat polished to a mirror: a satin floor shows none.
    vec3 coat = vec3(s.coat * (1.0 - s.metallic) * (box * 0.5 + pow(nh, 400.0) * 6.0 * s.coat * s.coat));
    return color.rgb * fade * fade * (diffuse + metal + coat);
}

vec3 ExtraLights(Surface s) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < min(uExtraLightCount, kMaxExtraLights); ++i) {
        sum += ExtraLight(s, uExtraLightPosition[i], uExtraLightColor[i]);
    }
    return sum;
}

// Three finishes must read apart at a glance, even on flat-faced low-poly bodies:
// - plain paint (smooth, not metal) wears a clear coat: an uncoloured mirror of the sky that
//   brightens towards the edges, and a tight white glint over a broader coat highlight;
// - metal mirrors the sky in its own colour, flares brighter at its edges, and its glint is
//   spread into a brushed sheen of that colour;
// - rough paint scatters the sun into a soft, wide, low sheen and mirrors nothing.
void main() {
    // A power of products is the product of the powers: only a texture's colour is turned into
    // linear light here, and an untextured finish reads no texture at all.
#ifdef QV_TEXTURE
    vec4 texel = vColor * texture(uMainTex, vUv);
#else
    vec4 texel = vColor;
#endif
    vec4 base = uColorLinear * vec4(ToLinear(texel.rgb), texel.a);
    vec3 albedo = base.rgb;
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uCameraPos - vWorldPos);
    vec3 l = uSunDir;
    vec3 h = normalize(l + v);
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 0.0);
    float nh = max(dot(n, h), 0.0);
    float smoothness = clamp(uSmoothness, 0.0, 1.0);
#ifdef QV_METAL
    float metallic = clamp(uMetallic, 0.0, 1.0);
#else
    const float metallic = 0.0;  // and every metal term folds away
#endif
    float coat = smoothness * smoothness * (1.0 - metallic);
    float rough = 1.0 - smoothness;

    vec3 specularColor = mix(vec3(0.04), albedo, metallic);
    // Rough paint has no coat to deepen its colour, so it reads a shade paler and chalkier.
    float chalk = rough * (1.0 - metallic) * 0.18;
    albedo = mix(albedo, vec3(dot(albedo, vec3(0.2126, 0.7152, 0.0722))) + 0.02, chalk);
    vec3 diffuse = albedo * (1.0 - metallic);
    float grazing = 1.0 - nv;
    float grazing3 = grazing * grazing * grazing;
    vec3 fresnel = specularColor + (vec3(1.0) - specularColor) * (grazing3 * grazing * grazing);
    // Softer than Schlick's, so a coat's mirror shows on the sides of a car and not only its rims.
    float coatFresnel = 0.08 + 0.92 * grazing * grazing;
    vec3 metalEdge = mix(albedo, vec3(1.0), grazing * grazing * 0.75);

    float shininess = uShininess;
    // The highlights are powers of one cosine: one logarithm serves them all.
    float logNh = log2(max(nh, 1e-6));
    float glint = exp2(shininess * logNh) * (shininess + 8.0) / 25.0 * smoothness;
    float coatHighlight = exp2(48.0 * logNh) * 2.2 * coat;
#ifdef QV_METAL
    float brushed = exp2((shininess * 0.015 + 3.0) * logNh) * metallic * 4.0;
#else
    const float brushed = 0.0;
#endif
    float softSheen = nh * nh * nh * rough * (1.0 - metallic) * 0.3;
    vec3 highlight = glint * fresnel + coatHighlight * coatFresnel + brushed * metalEdge * albedo
                   + softSheen * mix(vec3(1.0), albedo, 0.4);

    vec3 sun = uSunColor * (nl > 0.0 ? SunShadow(n, nl) : 1.0);
    vec3 skyHorizon = uSkyHorizonLinear;
    vec3 ground = uAmbientGround;
    vec3 ambient = mix(ground, uAmbientSky, n.y * 0.5 + 0.5) * uAmbient;

    // Sky reflection: sharp on smooth finishes, a dull average of the sky on rough ones.
    vec3 r = reflect(-v, n);
    // A rough finish barely shows the sky's shape, so only smooth ones pay for looking it up.
    vec3 sharpSky = ambient;
#ifdef QV_SHARP_SKY
    if (smoothness > kSharpSkySmoothness) {
        sharpSky = r.y < 0.0 ? mix(skyHorizon, ground, clamp(-r.y * 3.0, 0.0, 1.0)) : ToLinear(SkyGradient(r));
    }
#endif
    // Metal shows the sky's shape even when it is not polished: dark where it mirrors the ceiling,
    // bright where it mirrors the horizon, which is most of what tells it from paint.
    float sharpness = mix(smoothness * smoothness, 1.0, metallic * 0.7);
    vec3 env = mix(ambient, sharpSky, sharpness) * uAmbient;
    vec3 metalMirror = metalEdge * metallic * mix(0.8, 3.2, smoothness);
    vec3 paintMirror = vec3(coatFresnel * (1.0 - metallic) * mix(0.1, 1.0, coat));
    vec3 reflection = env * (metalMirror + paintMirror);

    // Rough paint takes light a little round its edges, which is what makes it look chalky.
    float wrap = mix(nl, nl * 0.8 + 0.2 * max(dot(n, l) + 0.4, 0.0) / 1.4, rough * (1.0 - metallic));
    vec3 color = diffuse * (sun * wrap + ambient) + highlight * sun * nl + reflection;
    color += uEmissionLinear;
#ifdef QV_EXTRA_LIGHTS
    if (uExtraLightCount > 0) {
        color += ExtraLights(Surface(n, v, diffuse, albedo, metallic, smoothness, coat, rough * (1.0 - metallic)));
    }
#endif
    vec3 display = ToDisplay(Tonemap(color));
    float fog = FogFactor(length(vWorldPos - uCameraPos));
    oColor = vec4(mix(uFogColor, display, fog), base.a);
}
)";

// The shadow pass writes depth only.
constexpr const char* kDepthFragment = R"(
void main() {}
)";

// Works on colours as authored: no conversion to linear light and no tone map, so uColor and
// uEmission are display values, unlike the lit program's uColorLinear and uEmissionLinear. The sum
// is clamped before fog is mixed in; a base of 0.8 with 0.5 of emission becomes 1.0 first, so the
// excess can't burn through the fog. Alpha is the product of material, vertex and texture alpha
// and is touched by neither emission nor fog. FogFactor and the fog uniforms come from kCommon.
constexpr const char* kUnlitFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform vec3 uCameraPos;

layout(location = 0) out vec4 oColor;

void main() {
#ifdef QV_TEXTURE
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
#else
    vec4 base = uColor * vColor;
#endif
    vec3 display = clamp(base.rgb + uEmission, 0.0, 1.0);
    float fog = FogFactor(length(vWorldPos - uCameraPos));
    oColor = vec4(mix(uFogColor, display, fog), base.a);
}
)";

// Needs no vertex buffer: a draw of three vertices starting at 0 is enough. Ids 0, 1 and 2 give p
// = (0, 0), (2, 0) and (0, 2), which land at (-1, -1), (3, -1) and (-1, 3) in clip space. The part
// inside the screen then has vUv running from 0 to 1 on both axes, and there is no diagonal seam
// as with two triangles. Depth is 1, the far plane, so a depth test of "less" against a freshly
// cleared buffer would reject it.
constexpr const char* kFullScreenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The far plane's points are an affine function of the screen's under a perspective view, so
// the way to each is worked out at the corners and only normalised at each pixel.
constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vDir;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vec4 far = uInvViewProj * vec4(p * 2.0 - 1.0, 1.0, 1.0);
    vDir = far.xyz / far.w - uCameraPos;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The colour stays in display values throughout, so nothing is tone mapped here. uSunDisc holds
// cosines, which grow towards the sun: x, the outer edge, has to be smaller than y, the inner one,
// because smoothstep is undefined otherwise. The step at -0.02 cuts disc and glow off just below
// the horizon. When any fog mode is on, the fog colour covers a band round the horizon so that
// fogged ground meets a matching sky; at dir.y = 0.11 the smoothstep is 0.5 and half of
// uFogHorizon applies, and from 0.22 on there is none.
constexpr const char* kSkyFragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;       // normalised
uniform vec3 uSunColor;
uniform vec2 uSunDisc;      // cosines of the disc's outer and inner edge
uniform float uSunIntensity;

layout(location = 0) out vec4 oColor;

void main() {
    vec3 dir = normalize(vDir);
    vec3 c = SkyGradient(dir);
    float d = dot(dir, uSunDir);
    float disc = smoothstep(uSunDisc.x, uSunDisc.y, d);
    // d^10 and d^120 by squaring, which a software renderer does far faster than by powers.
    float d2 = max(d, 0.0) * max(d, 0.0);
    float d8 = d2 * d2 * d2 * d2;
    float d10 = d8 * d2;
    float d40 = d10 * d10 * d10 * d10;
    float glow = d10 * 0.25 + d40 * d40 * d40 * 0.45;
    c += uSunColor * (disc * 1.5 + glow) * uSunIntensity * step(-0.02, dir.y);
    if (uFog.x > 0.5) c = mix(c, uFogColor, uFogHorizon * (1.0 - smoothstep(0.0, 0.22, abs(dir.y))));
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

constexpr const char* kBillboardVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aPositionSize;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aStretch;

uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;

out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;

void main() {
    vec3 centre = aPositionSize.xyz;
    float size = aPositionSize.w;
    vec3 right = uCameraRight;
    vec3 up = uCameraUp;
    float len = length(aStretch.xyz);
    if (len > 0.0001) {
        // Stretched along its motion, turned to face the camera about that axis.
        up = aStretch.xyz / len;
        vec3 side = cross(up, normalize(uCameraPos - centre));
        right = length(side) > 0.0001 ? normalize(side) : uCameraRight;
    } else {
        float c = cos(aStretch.w);
        float s = sin(aStretch.w);
        vec3 r = right * c + up * s;
        up = up * c - right * s;
        right = r;
    }
    vec3 world = centre + right * aCorner.x * size + up * aCorner.y * (size + len);
    vUv = aCorner + 0.5;
    vColor = aColor;
    vWorld = world;
    gl_Position = uViewProj * vec4(world, 1.0);
}
)";

// Stands alone without kCommon, so billboards get neither fog nor tone map: the vertex colour
// times the texture is the result. The fade takes the height above uFadePlane, whose xyz has to be
// of unit length for that to be a distance. With the plane (0, 1, 0, 0) and a fade height of 0.5,
// a point at y = 0.2 keeps 0.4 of its alpha, and one below the plane is fully transparent. A fade
// height of 0 turns the fade off, and the test also avoids dividing by it.
constexpr const char* kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTex;
uniform vec4 uFadePlane;
uniform float uFadeHeight;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor * texture(uMainTex, vUv);
    // Smoke and dust thin out towards the ground rather than end in a hard line along it.
    if (uFadeHeight > 0.0) oColor.a *= clamp((dot(uFadePlane.xyz, vWorld) + uFadePlane.w) / uFadeHeight, 0.0, 1.0);
}
)";

// The order of steps matters: edges are smoothed first, the blur then averages that pixel with
// taps of the unsmoothed scene, and the glow is added before exposure and tint so that both scale
// it too. Values may leave 0 to 1 until the final clamp. With uRadialBlur 1 on a scene 1000 pixels
// wide, the middle of the right edge has a streak of 30 pixels and takes the limit of 7 taps,
// while a point at u = 0.6 has 1.2 pixels and takes one. QV_SCREEN_SIZED needs a target of exactly
// the scene's size, as gl_FragCoord then indexes the scene's texels.
constexpr const char* kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uGlow;   // what is brighter than the threshold, spread, at a quarter of the size a side
uniform vec2 uTexel;
uniform float uSaturation;
uniform float uContrast;
uniform float uVignette;
uniform float uRadialBlur;
uniform float uBloom;
uniform float uExposure;
uniform vec3 uTint;
uniform float uAspect;
uniform float uSmoothEdges;  // 1: soften the scene's stair-stepped edges here, instead of multisampling

layout(location = 0) out vec4 oColor;

vec3 Fetch(vec2 uv) { return texture(uScene, uv).rgb; }
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

#ifdef QV_SCREEN_SIZED
// The luma of a pixel next to this one, read as it is.
float LumaAt(ivec2 offset) {
    ivec2 p = clamp(ivec2(gl_FragCoord.xy) + offset, ivec2(0), textureSize(uScene, 0) - 1);
    return Luma(texelFetch(uScene, p, 0).rgb);
}
#endif

// The mean luma of the 2 x 2 pixels round each corner of this one. Pixel for pixel, the eight
// neighbours are read unfiltered, which costs a software renderer less than four filtered
// lookups between them; otherwise each corner is one filtered lookup.
vec4 CornerLumas(float lm) {
#ifdef QV_SCREEN_SIZED
    float n = LumaAt(ivec2(0, -1)), s = LumaAt(ivec2(0, 1)), w = LumaAt(ivec2(-1, 0)), e = LumaAt(ivec2(1, 0));
    return 0.25 * (vec4(lm + n + w, lm + n + e, lm + s + w, lm + s + e) +
                   vec4(LumaAt(ivec2(-1, -1)), LumaAt(ivec2(1, -1)), LumaAt(ivec2(-1, 1)), LumaAt(ivec2(1, 1))));
#else
    return vec4(Luma(Fetch(vUv + vec2(-0.5, -0.5) * uTexel)), Luma(Fetch(vUv + vec2(0.5, -0.5) * uTexel)),
                Luma(Fetch(vUv + vec2(-0.5, 0.5) * uTexel)), Luma(Fetch(vUv + vec2(0.5, 0.5) * uTexel)));
#endif
}

// Edges found by the contrast of the corners round the pixel, and blurred along themselves:
// about a fifth of what four samples a pixel cost a software renderer. (A software renderer
// works out both sides of the choice below, so flat areas cost as much as edges there; a
// phone's GPU leaves early.)
vec3 SmoothEdges(vec3 middle) {
    float lm = Luma(middle);
    vec4 corners = CornerLumas(lm);
    float lnw = corners.x, lne = corners.y, lsw = corners.z, lse = corners.w;
    float lo = min(lm, min(min(lnw, lne), min(lsw, lse)));
    float hi = max(lm, max(max(lnw, lne), max(lsw, lse)));
    if (hi - lo < max(0.04, hi * 0.125)) return middle;
    vec2 dir = vec2(-((lnw + lne) - (lsw + lse)), (lnw + lsw) - (lne + lse));
    float reduce = max((lnw + lne + lsw + lse) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 inner = 0.5 * (Fetch(vUv - dir * (1.0 / 6.0)) + Fetch(vUv + dir * (1.0 / 6.0)));
    vec3 outer = inner * 0.5 + 0.25 * (Fetch(vUv - dir * 0.5) + Fetch(vUv + dir * 0.5));
    float lOuter = Luma(outer);
    // Reaching past the edge's own range means the wide blur crossed another edge.
    return lOuter < lo || lOuter > hi ? inner : outer;
}

void main() {
    vec2 fromCentre = vUv - vec2(0.5);
#ifdef QV_SCREEN_SIZED
    // Pixel for pixel, the scene is read as it is, without the cost of filtering.
    vec3 c = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0).rgb;
#else
    vec3 c = Fetch(vUv);
#endif
#ifdef QV_SMOOTH_EDGES
    if (uSmoothEdges > 0.5) c = SmoothEdges(c);
#endif
#ifdef QV_RADIAL_BLUR
    if (uRadialBlur > 0.0001) {
        // Streaks towards the centre, stronger at the edges. A short streak near the middle needs
        // fewer taps to look as smooth: one every few pixels of it, up to seven.
        float amount = uRadialBlur * 0.12 * length(fromCentre);
        vec2 streak = fromCentre * amount;
        float pixels = length(streak / uTexel);
        int taps = int(clamp(ceil(pixels / 3.0), 1.0, 7.0));
        vec3 sum = c;
        for (int i = 1; i <= taps; ++i) sum += Fetch(vUv - streak * float(i) / float(taps));
        c = sum / float(taps + 1);
    }
#endif
#ifdef QV_BLOOM
    // The glow is worked out beforehand in a small picture; smooth as it is, one filtered
    // lookup of it here is as good as the full ring of taps at every pixel.
    if (uBloom > 0.0001) c += texture(uGlow, vUv).rgb * uBloom;
#endif
    c *= uExposure * uTint;
    c = (c - 0.5) * uContrast + 0.5;
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, uSaturation);
    float r = length(fromCentre * vec2(uAspect, 1.0)) / length(vec2(uAspect, 1.0) * 0.5);
    c *= 1.0 - uVignette * smoothstep(0.35, 1.05, r);
    oColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

// The bright part of the scene, spread by one ring of taps far apart (the scene's texture is
// filtered, so each reads a small patch, and a glow this faint needs no more). It is drawn into
// a picture a quarter of the scene's size a side, which the screen pass reads once a pixel.
constexpr const char* kGlowFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;          // one texel of the scene
uniform float uBloomThreshold;

layout(location = 0) out vec4 oColor;

void main() {
    const vec2 ring[8] = vec2[8](vec2(1.0, 0.0), vec2(0.7071, 0.7071), vec2(0.0, 1.0), vec2(-0.7071, 0.7071),
                                 vec2(-1.0, 0.0), vec2(-0.7071, -0.7071), vec2(0.0, -1.0), vec2(0.7071, -0.7071));
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        vec2 o = ring[i] * uTexel * (i % 2 == 0 ? 6.0 : 11.0);
        glow += max(texture(uScene, vUv + o).rgb - vec3(uBloomThreshold), vec3(0.0));
    }
    oColor = vec4(glow / 8.0, 1.0);
}
)";

// Makes an owning copy, since two char pointers can't be added. The shared text has to be the
// first argument: GLSL wants functions and uniforms declared before they are used.
std::string Join(const char* a, const char* b) { return std::string(a) + b; }

// Ties each feature bit to the macro that the fragment texts test with #ifdef. A new feature needs
// a bit in ShaderFeature, a wider kAllShaderFeatures, a row here and an #ifdef of the same
// spelling. Without the row its macro is never defined, so the part would be missing even from the
// full programs, with no compile error to show it.
constexpr std::pair<uint32_t, const char*> kFeatureDefines[] = {
    {kShaderShadows, "QV_SHADOWS"},         {kShaderMetal, "QV_METAL"},
    {kShaderSharpSky, "QV_SHARP_SKY"},      {kShaderSmoothEdges, "QV_SMOOTH_EDGES"},
    {kShaderBloom, "QV_BLOOM"},             {kShaderRadialBlur, "QV_RADIAL_BLUR"},
    {kShaderExtraLights, "QV_EXTRA_LIGHTS"}, {kShaderTexture, "QV_TEXTURE"},
    {kShaderScreenSized, "QV_SCREEN_SIZED"},
};

}  // namespace

// Gives one line for each set bit, in the table's order and not the caller's. kShaderShadows |
// kShaderTexture, which is 129, gives "#define QV_SHADOWS" and "#define QV_TEXTURE", each ending
// in a newline so that the shader text can follow directly. Zero gives an empty string, and bits
// without a row add nothing.
std::string ShaderLibrary::Defines(uint32_t features) {
    std::string out;
    for (const auto& [feature, name] : kFeatureDefines) {
        if (features & feature) out += std::string("#define ") + name + "\n";
    }
    return out;
}

// Only the fragment text gets the defines, so the variants of a program share their vertex stage,
// and an #ifdef in a vertex text would never see a feature. The #version line must come before
// everything but comments and white space, which is why it is not part of these texts:
// ShaderProgram::Build puts it in front of the defines. The result is not stored here; the caller
// owns it, or gets null with the reason in *log.
std::unique_ptr<ShaderProgram> ShaderLibrary::Build(ShaderId id, uint32_t features, bool gles, std::string* log) {
    const ShaderSource& s = Source(id);
    return ShaderProgram::Build(s.name, s.vertex, Defines(features) + s.fragment, gles, log);
}

// The texts are put together once, on the first call, and live until the program ends, so the
// returned reference and its pointers can be kept. The threshold is spelled by std::to_string as
// 0.300000, with the decimal point that makes it a float literal in GLSL; it has to stand before
// kLitFragment, whose main compares the smoothness with it.
const ShaderSource& ShaderLibrary::Source(ShaderId id) {
    // The lit program reads the sharp-sky threshold from the same constant the batcher picks
    // its programs by, so the two can never disagree.
    static const std::string litFragment = "const float kSharpSkySmoothness = " +
                                           std::to_string(kSharpSkySmoothness) + ";\n" +
                                           Join(kCommon, kLitFragment);
    // Unlit and sky take kCommon for the fog uniforms, FogFactor and SkyGradient. The billboard,
    // post, shadow depth and glow texts use none of it and go in as they are.
    static const std::string unlitFragment = Join(kCommon, kUnlitFragment);
    static const std::string skyFragment = Join(kCommon, kSkyFragment);
    // Rows have to stay in the order of ShaderId, which indexes them directly; a swapped pair
    // would still compile and hand out the wrong program. The table keeps bare pointers into the
    // strings above, so those must be static too and be initialised before it. The names serve as
    // the prefix of compiler messages.
    static const ShaderSource sources[] = {
        {"lit", kMeshVertex, litFragment.c_str()},
        {"unlit", kMeshVertex, unlitFragment.c_str()},
        {"sky", kSkyVertex, skyFragment.c_str()},
        {"billboard", kBillboardVertex, kBillboardFragment},
        {"post", kFullScreenVertex, kPostFragment},
        {"shadow depth", kMeshVertex, kDepthFragment},
        {"glow", kFullScreenVertex, kGlowFragment},
    };
    // ShaderId::Count is no program: it would index one past the last row.
    return sources[static_cast<size_t>(id)];
}

// Can be called again, for instance after the context was replaced: each full program is rebuilt
// and replaces the old one. References handed out by Get before that are no longer valid. It needs
// a current GL context, and the dialect is remembered for the variants that Get builds later.
bool ShaderLibrary::Load(bool gles, std::string* log) {
    bool ok = true;
    gles_ = gles;
    // Older variants belong to the previous load, perhaps to another context or dialect, so they
    // are dropped here and built again when asked for.
    variants_.clear();
    for (size_t i = 0; i < programs_.size(); ++i) {
        // A fresh string for each program, because ShaderProgram::Build overwrites its log;
        // passing the caller's directly would leave only the last failure in it.
        std::string error;
        programs_[i] = Build(static_cast<ShaderId>(i), kAllShaderFeatures, gles, &error);
        if (!programs_[i]) {
            // The loop goes on after a failure so that one run reports all broken programs. The
            // failed slot stays null, and Get dereferences its slot unchecked, so nothing may be
            // drawn with the library once this returns false.
            ok = false;
            if (log) *log += error + "\n";
        }
    }
    return ok;
}

// The first request for a set of features compiles and links on the spot, which can stall that
// frame; later ones cost a map lookup. The reference stays valid while further variants are added,
// as each program sits behind its own pointer, and ends with the next Load. Callers have to set
// uniforms on the program they get back, because each variant is a GL program with uniform values
// of its own.
ShaderProgram& ShaderLibrary::Get(ShaderId id, uint32_t features) {
    ShaderProgram& full = Get(id);
    if (features == kAllShaderFeatures) return full;
    // Indexing the map adds a null entry for a new pair, and the reference lets the build below
    // fill it in place. After a failed build the entry stays null, so the next request tries
    // again.
    std::unique_ptr<ShaderProgram>& variant = variants_[{id, features}];
    if (!variant) {
        std::string error;
        variant = Build(id, features, gles_, &error);
        // The full program draws the same picture, only slower.
        if (!variant) {
            Log::WarningOnce("a shader variant did not build; the full program stands in: " + error);
            return full;
        }
    }
    return *variant;
}

}  // namespace qv
