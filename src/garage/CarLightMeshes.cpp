/*
 * Builds the head and rear light meshes of a car body, one mesh for both sides. A style name is
 * looked up in a table of drawing functions; Pair then places a frame on the body surface for each
 * side, works out size and colours, and passes them to the function in a Lamp. The functions
 * describe a single lamp, and Lamp mirrors and scales what they draw. A new style needs a function
 * and a table entry, which also puts it in the list of names.
 */
#include "garage/CarLightMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "garage/CarPalette.h"
#include "garage/MeshKit.h"

namespace qv {

namespace {

// One lamp of a pair: its frame on the body, which way is outwards along the frame's x,
// how big lamps may be, and the lamp colours of its end of the car.
struct Lamp {
    MeshKit& kit;
    const CarBodyProfile& profile;
    glm::mat4 frame;
    float out;    // +1 or -1: the frame's x towards the car's side
    float scale;  // 1 for a lamp area 0.3 m tall
    bool front;
    glm::vec4 lens;
    glm::vec4 accent;
    glm::vec4 housing;

    void Box(float x, float y, glm::vec2 size, glm::vec4 color, float depth = 0.05f, float lift = 0, float roll = 0) const {
        // x and roll are multiplied by out, so one description serves both sides: x 0.12 with out
        // -1 lands at -0.12 before scaling. Position, lift and size follow scale, while depth does
        // not.
        kit.Box(frame, glm::vec3(x * out, y, lift) * scale, glm::vec3(size * scale, depth), color, roll * out);
    }
    void Disc(float x, float y, float radius, glm::vec4 color, float lift = 0) const {
        kit.Disc(frame, glm::vec3(x * out, y, lift) * scale, radius * scale, 0.05f, color, 16);
    }
};

// A bar across the whole nose or tail, laid piece by piece on the curved surface.
void AcrossBar(const Lamp& lamp, float y, float height, glm::vec4 color, float reach) {
    const CarBodyProfile& p = lamp.profile;
    // Column 3 of the frame is the lamp's position. The strip starts at the car's centre line, so
    // the strips of the two sides meet there. A lamp at x 0.6 with reach 0.12 ends at 0.72 and is
    // cut into six steps of 0.12.
    const float x0 = 0, x1 = lamp.frame[3].x + reach * (lamp.frame[3].x < 0 ? -1.0f : 1.0f);
    const int pieces = 6;
    const float step = (x1 - x0) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const float x = x0 + step * (i + 0.5f);
        const float wy = lamp.frame[3].y + y * lamp.scale;
        const glm::mat4 f = lamp.front ? p.FrontSurface(x, wy) : p.RearSurface(x, wy);
        // The step is negative for a lamp at negative x, hence abs; the extra 8% makes neighbours
        // overlap where the surface bends.
        lamp.kit.Box(f, {0, 0, 0}, {std::abs(step) * 1.08f, height * lamp.scale, 0.05f}, color);
    }
}

void HeadRound(const Lamp& l) {
    l.Disc(0, 0, 0.1f, l.housing);
    // Lens and housing have the same depth, so the small lift is what puts the lens in front.
    l.Disc(0, 0, 0.08f, l.lens, 0.01f);
    l.Disc(0.13f, -0.03f, 0.03f, l.accent, 0.005f);
}

void HeadTwinRound(const Lamp& l) {
    l.Box(0, 0, {0.3f, 0.14f}, l.housing);
    l.Disc(-0.065f, 0, 0.058f, l.lens, 0.012f);
    l.Disc(0.07f, 0, 0.058f, l.lens, 0.012f);
}

void HeadRect(const Lamp& l) {
    l.Box(0, 0, {0.34f, 0.13f}, l.housing);
    l.Box(-0.04f, 0, {0.22f, 0.095f}, l.lens, 0.05f, 0.01f);
    l.Box(0.12f, 0, {0.07f, 0.095f}, l.accent, 0.05f, 0.01f);
}

void HeadSlit(const Lamp& l) {
    // Housing and lens need the same roll, in degrees, to stay parallel.
    l.Box(0, 0, {0.4f, 0.07f}, l.housing, 0.05f, 0, 7);
    l.Box(0, 0.005f, {0.36f, 0.035f}, l.lens, 0.05f, 0.01f, 7);
}

void HeadBar(const Lamp& l) {
    AcrossBar(l, 0.05f, 0.03f, l.lens, 0.12f);
    l.Box(0.02f, -0.015f, {0.24f, 0.06f}, l.housing);
    l.Box(0.02f, -0.015f, {0.18f, 0.04f}, l.lens, 0.05f, 0.01f);
}

void HeadAngled(const Lamp& l) {
    l.Box(0, 0, {0.34f, 0.11f}, l.housing, 0.05f, 0, 14);
    l.Box(-0.02f, -0.005f, {0.26f, 0.07f}, l.lens, 0.05f, 0.01f, 14);
    l.Box(0.0f, 0.06f, {0.32f, 0.018f}, l.accent, 0.05f, 0.012f, 14);
}

void HeadPopup(const Lamp& l) {
    // Flipped-up lamp pods standing out of the nose.
    l.Box(0, 0.05f, {0.3f, 0.16f}, l.housing, 0.16f, -0.02f);
    // The housing is 0.16 deep instead of the default 0.05, so the lenses need far more lift than
    // in the flat styles.
    l.Disc(-0.06f, 0.05f, 0.055f, l.lens, 0.07f);
    l.Disc(0.07f, 0.05f, 0.055f, l.lens, 0.07f);
}

void HeadDots(const Lamp& l) {
    l.Box(0, 0, {0.33f, 0.08f}, l.housing);
    // Centres fall at -0.11, -0.035, 0.04 and 0.115, so the accent piece is the outermost.
    for (int i = 0; i < 4; ++i) l.Box(-0.11f + i * 0.075f, 0, {0.05f, 0.05f}, i == 3 ? l.accent : l.lens, 0.05f, 0.012f);
}

void HeadRing(const Lamp& l) {
    l.Disc(0, 0, 0.105f, l.housing);
    const int pieces = 14;
    for (int i = 0; i < pieces; ++i) {
        const float a = glm::two_pi<float>() * i / pieces;
        // Each piece is turned a quarter past its angle so its long side follows the circle. At
        // radius 0.078 fourteen pieces sit about 0.035 apart, just under their 0.036 width, so the
        // ring closes.
        l.Box(std::cos(a) * 0.078f, std::sin(a) * 0.078f, {0.036f, 0.014f}, CarPalette::lampIce, 0.05f, 0.012f,
              glm::degrees(a) + 90);
    }
    l.Disc(0, 0, 0.042f, l.lens, 0.014f);
}

void HeadFog(const Lamp& l) {
    HeadRect(l);
    // Divided by scale because Box multiplies it back in, which makes the drop 45% of the nose
    // height within the limits. A height of 0.26 at scale 1 gives 0.117.
    const float drop = std::clamp(l.profile.NoseFaceHeight() * 0.45f / l.scale, 0.09f, 0.2f);
    l.Box(0.02f, -drop, {0.12f, 0.07f}, l.housing);
    l.Disc(0.02f, -drop, 0.03f, CarPalette::lampWarm, 0.01f);
}

void RearBar(const Lamp& l) {
    AcrossBar(l, 0, 0.05f, l.lens, 0.1f);
    l.Box(0.05f, 0, {0.16f, 0.09f}, l.accent, 0.05f, 0.01f);
}

void RearTwinRound(const Lamp& l) {
    l.Box(0, 0, {0.3f, 0.13f}, l.housing);
    l.Disc(-0.065f, 0, 0.052f, l.lens, 0.012f);
    l.Disc(0.07f, 0, 0.052f, l.lens, 0.012f);
}

void RearRect(const Lamp& l) {
    l.Box(0, 0, {0.34f, 0.13f}, l.housing);
    l.Box(0.03f, 0, {0.24f, 0.1f}, l.lens, 0.05f, 0.01f);
    l.Box(-0.13f, 0, {0.06f, 0.1f}, CarPalette::lampWhite, 0.05f, 0.01f);
}

void RearSlit(const Lamp& l) {
    l.Box(0, 0, {0.38f, 0.06f}, l.housing);
    l.Box(0, 0, {0.35f, 0.032f}, l.lens, 0.05f, 0.01f);
}

void RearVertical(const Lamp& l) {
    l.Box(0.1f, -0.02f, {0.08f, 0.24f}, l.housing);
    l.Box(0.1f, -0.02f, {0.05f, 0.21f}, l.lens, 0.05f, 0.01f);
    l.Box(-0.02f, 0.05f, {0.16f, 0.04f}, l.lens, 0.05f, 0.01f);
}

void RearCTail(const Lamp& l) {
    l.Box(0.02f, 0.055f, {0.26f, 0.035f}, l.lens, 0.05f, 0.01f);
    l.Box(0.02f, -0.055f, {0.26f, 0.035f}, l.lens, 0.05f, 0.01f);
    // The upright sits on the outer ends of the two arms, so the shape opens towards the middle of
    // the car.
    l.Box(0.14f, 0, {0.035f, 0.145f}, l.lens, 0.05f, 0.01f);
    l.Box(0.02f, 0, {0.3f, 0.15f}, l.housing);
}

void RearTriple(const Lamp& l) {
    l.Box(0, 0, {0.32f, 0.1f}, l.housing);
    // The accent piece is at -0.09, the end nearest the car's middle.
    for (int i = 0; i < 3; ++i) l.Box(-0.09f + i * 0.09f, 0, {0.07f, 0.07f}, i == 0 ? l.accent : l.lens, 0.05f, 0.01f);
}

void RearDots(const Lamp& l) {
    for (int i = 0; i < 3; ++i) {
        l.Disc(-0.08f + i * 0.09f, 0, 0.045f, l.housing);
        l.Disc(-0.08f + i * 0.09f, 0, 0.034f, l.lens, 0.01f);
    }
}

void RearRing(const Lamp& l) {
    l.Disc(0, 0, 0.09f, l.housing);
    const int pieces = 12;
    for (int i = 0; i < pieces; ++i) {
        const float a = glm::two_pi<float>() * i / pieces;
        l.Box(std::cos(a) * 0.065f, std::sin(a) * 0.065f, {0.036f, 0.016f}, l.lens, 0.05f, 0.012f, glm::degrees(a) + 90);
    }
    l.Disc(0, 0, 0.03f, l.accent, 0.012f);
}

void RearWide(const Lamp& l) {
    l.Box(0, 0, {0.44f, 0.11f}, l.housing);
    l.Box(0.04f, 0, {0.34f, 0.08f}, l.lens, 0.05f, 0.01f);
    l.Box(-0.17f, 0, {0.07f, 0.08f}, CarPalette::lampWhite, 0.05f, 0.01f);
}

using Style = void (*)(const Lamp&);

// Built on first use. std::less<> allows lookup by string_view without making a string.
const std::map<std::string, Style, std::less<>>& HeadStyles() {
    static const std::map<std::string, Style, std::less<>> styles = {
        {"round", HeadRound}, {"twinRound", HeadTwinRound}, {"rect", HeadRect},   {"slit", HeadSlit},
        {"bar", HeadBar},     {"angled", HeadAngled},       {"popup", HeadPopup}, {"dots", HeadDots},
        {"ring", HeadRing},   {"fog", HeadFog},
    };
    return styles;
}

const std::map<std::string, Style, std::less<>>& RearStyles() {
    static const std::map<std::string, Style, std::less<>> styles = {
        {"bar", RearBar},       {"twinRound", RearTwinRound}, {"rect", RearRect},     {"slit", RearSlit},
        {"vertical", RearVertical}, {"cTail", RearCTail},     {"triple", RearTriple}, {"dots", RearDots},
        {"ring", RearRing},     {"wide", RearWide},
    };
    return styles;
}

// Names come out in map order, which is alphabetical, not the order of the table.
std::vector<std::string> Names(const std::map<std::string, Style, std::less<>>& styles) {
    std::vector<std::string> out;
    for (const auto& entry : styles) out.push_back(entry.first);
    return out;
}

std::shared_ptr<Mesh> Pair(const CarBodyProfile& p, Style style, bool front, const std::string& name) {
    MeshKit kit(name);
    const glm::vec2 spot = front ? p.HeadlightSpot() : p.RearlightSpot();
    const float face = front ? p.NoseFaceHeight() : p.TailFaceHeight();
    // A 0.26 face on a 1.9 wide body gives 1. The clamps limit extremes: a 0.13 face counts as 0.7
    // rather than 0.5, and the product stays between 0.595 and 1.375.
    const float scale = std::clamp(face / 0.26f, 0.7f, 1.25f) * std::clamp(p.shape().width / 1.9f, 0.85f, 1.1f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::mat4 frame = front ? p.FrontSurface(side * spot.x, spot.y) : p.RearSurface(side * spot.x, spot.y);
        // Column 0 is the frame's x axis; its dot product with the side's direction tells whether
        // it points outwards or inwards.
        const float out = glm::dot(glm::vec3(frame[0]), glm::vec3(side, 0, 0)) > 0 ? 1.0f : -1.0f;
        const Lamp lamp{kit, p, frame, out, scale, front,
                        front ? CarPalette::lampWhite : CarPalette::lampRed,
                        front ? CarPalette::lampAmber : CarPalette::lampBright,
                        front ? CarPalette::bezel : CarPalette::redBezel};
        style(lamp);
    }
    return kit.Build();
}

}  // namespace

const std::vector<std::string>& CarLightMeshes::HeadlightStyles() {
    static const std::vector<std::string> names = Names(HeadStyles());
    return names;
}

const std::vector<std::string>& CarLightMeshes::RearlightStyles() {
    static const std::vector<std::string> names = Names(RearStyles());
    return names;
}

// An unknown style gives null instead of a mesh.
std::shared_ptr<Mesh> CarLightMeshes::Headlight(const CarBodyProfile& profile, std::string_view style) {
    const auto it = HeadStyles().find(style);
    return it == HeadStyles().end() ? nullptr : Pair(profile, it->second, true, "Headlight_" + std::string(style));
}

std::shared_ptr<Mesh> CarLightMeshes::Rearlight(const CarBodyProfile& profile, std::string_view style) {
    const auto it = RearStyles().find(style);
    return it == RearStyles().end() ? nullptr : Pair(profile, it->second, false, "Rearlight_" + std::string(style));
}

}  // namespace qv
