/*
 * Builds the mesh of a car's top from a style name. Build finds the style's function in Styles,
 * and that function adds boxes, beams and lofts to one MeshKit, which Build then turns into a
 * mesh. Positions come from the CarBodyProfile, mainly its greenhouse corners, roof height and
 * body sections, so a style follows whatever body it is given. Every style except Targa starts
 * with Roof and adds its details on top. In these coordinates z grows from tail to nose and
 * negative x is the left side.
 */
#include "garage/CarTopMeshes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include <glm/geometric.hpp>

#include "garage/CarPalette.h"
#include "garage/MeshKit.h"

namespace qv {

namespace {

constexpr glm::vec2 pillar{0.07f, 0.05f};

glm::vec3 Mix(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }

// A point on the side glass at height fraction t (0 foot, 1 top) above z.
glm::vec3 SidePoint(const Greenhouse& g, float side, float zFoot, float zTop, float t) {
    // Greenhouse corners run rear left, rear right, front right, front left, for foot and top
    // alike; the corner indices throughout the styles rely on this.
    const int rear = side < 0 ? 0 : 1, front = side < 0 ? 3 : 2;
    auto along = [&](const glm::vec3& a, const glm::vec3& b, float z) {
        // A z beyond either corner sticks to that corner. With corners at -0.8 and 0.8, z = 0
        // gives 0.5, the midpoint, and z = 1 gives the front corner. The two corners must differ
        // in z, or this divides by zero.
        return Mix(a, b, std::clamp((z - a.z) / (b.z - a.z), 0.0f, 1.0f));
    };
    // Foot and top take separate z values, which is what lets a post lean.
    return Mix(along(g.foot[rear], g.foot[front], zFoot), along(g.top[rear], g.top[front], zTop), t);
}

void RoofPanel(MeshKit& kit, const CarBodyProfile& p, glm::vec4 color) {
    const Greenhouse g = p.greenhouse();
    const float h = p.shape().height;
    glm::vec3 bottom[4], top[4];
    for (int i = 0; i < 4; ++i) {
        // Points away from the roof centre, so one pair of offsets serves all four corners.
        const glm::vec3 out(g.top[i].x < 0 ? -1.0f : 1.0f, 0, i == 0 || i == 1 ? -1.0f : 1.0f);
        // The lower ring overhangs the glass and the upper ring is drawn in, giving sloped edges:
        // a corner at x = 0.5 becomes 0.525 below and 0.47 above. The upper ring is then levelled
        // at the full car height.
        bottom[i] = g.top[i] + out * glm::vec3(0.025f, 0, 0.03f) + glm::vec3(0, -0.01f, 0);
        top[i] = g.top[i] + out * glm::vec3(-0.03f, 0, -0.05f);
        top[i].y = h;
    }
    kit.Hexahedron(bottom, top, color);
}

void Pillars(MeshKit& kit, const CarBodyProfile& p, bool withB) {
    // A caged body gets no pillars from here, whichever style asks.
    if (p.shape().cage) return;
    const Greenhouse g = p.greenhouse();
    for (int i = 0; i < 4; ++i) {
        // A small step outwards keeps the beam's centre line off the plane of the side glass.
        const glm::vec3 out(g.foot[i].x < 0 ? -0.012f : 0.012f, 0, 0);
        kit.Beam(g.foot[i] + out, g.top[i] + out, pillar, CarPalette::paint);
    }
    if (!withB) return;
    const CarBodyShape& s = p.shape();
    // The middle post is placed by fractions of the roof length at its top and of the cabin length
    // at its foot, so it moves with the proportions of the body. The blending happens in the
    // shape's own coordinate, before ZAt turns it into z.
    const float zb = p.ZAt(s.roofRear + (s.roofFront - s.roofRear) * 0.42f);
    const float zFoot = p.ZAt(s.cabinRear + (s.cabinFront - s.cabinRear) * 0.48f);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 out(side * 0.014f, 0, 0);
        kit.Beam(SidePoint(g, side, zFoot, zb, 0) + out, SidePoint(g, side, zFoot, zb, 1) + out, {0.08f, 0.045f},
                 CarPalette::paint);
    }
}

void Roof(MeshKit& kit, const CarBodyProfile& p, glm::vec4 color = CarPalette::paint) {
    RoofPanel(kit, p, color);
    Pillars(kit, p, true);
}

// A thin strip lying on the body top between x0 and x1 over z0..z1.
void Ribbon(MeshKit& kit, const CarBodyProfile& p, float x0, float x1, float z0, float z1, glm::vec4 color) {
    // Also catches a reversed range, such as a hood too short for the margins Stripes takes off;
    // nothing is drawn then.
    if (z1 - z0 < 0.05f) return;
    std::vector<std::vector<glm::vec3>> sections;
    // About one section per 0.08 of length, so the strip bends with the body. A length of 0.5
    // gives 6 steps and 7 sections, and a short strip still gets 2 steps.
    const int steps = std::max(2, static_cast<int>((z1 - z0) / 0.08f));
    for (int i = 0; i <= steps; ++i) {
        const float z = z0 + (z1 - z0) * i / steps;
        const BodySection s = p.Section(z);
        const float centre = p.TopAt(z);
        // Treats the body top as falling evenly from the centre line to the shoulder at 88% of the
        // half width, and level beyond. With centre 0.9, shoulder 0.8 and half width 1, x = 0.22
        // is a quarter of the way out, so y = 0.875 plus the 0.006 lift that keeps the strip from
        // coinciding with the paint.
        auto y = [&](float x) { return centre + (s.shoulder - centre) * std::min(1.0f, std::abs(x) / (s.halfWidth * 0.88f)) + 0.006f; };
        // Expects x0 below x1; swapped values would reverse the order of the points around the
        // section.
        sections.push_back({{x0, y(x0), z}, {x1, y(x1), z}, {x1, y(x1) + 0.006f, z}, {x0, y(x0) + 0.006f, z}});
    }
    kit.Loft(sections, std::vector<glm::vec4>(4, color), true, true, color);
}

void Stripes(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const CarBodyShape& s = p.shape();
    const float zCR = p.ZAt(s.cabinRear), zCF = p.ZAt(s.cabinFront);
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * 0.07f, x1 = side * 0.2f;
        // On the left side x0 is -0.07 and x1 is -0.2, so min and max restore the ascending order
        // Ribbon needs.
        Ribbon(kit, p, std::min(x0, x1), std::max(x0, x1), zCF + 0.04f, p.noseZ() - 0.12f, CarPalette::carbon);
        Ribbon(kit, p, std::min(x0, x1), std::max(x0, x1), p.tailZ() + 0.1f, zCR - 0.04f, CarPalette::carbon);
        const Greenhouse g = p.greenhouse();
        // Centre 0.135 and width 0.13 span 0.07 to 0.2, lining the roof stripe up with the hood
        // and tail ribbons. Its underside sinks 0.001 into the roof, so no gap shows.
        kit.Box({side * 0.135f, s.height + 0.004f, (g.top[1].z + g.top[2].z) * 0.5f},
                {0.13f, 0.01f, g.top[2].z - g.top[1].z - 0.05f}, CarPalette::carbon);
    }
}

// A scoop on the hood (or roof) whose foot follows the surface, open at the front.
void Scoop(MeshKit& kit, const CarBodyProfile& p, float zRear, float zFront, float halfWidth, float rise, bool onRoof) {
    const float h = p.shape().height;
    // The foot is sunk below the surface, deeper on the hood because that surface curves while the
    // scoop's base is straight.
    auto foot = [&](float z) { return onRoof ? h - 0.01f : p.TopAt(z) - 0.03f; };
    const float yr = foot(zRear), yf = foot(zFront);
    const glm::vec3 bottom[4] = {{-halfWidth, yr, zRear}, {halfWidth, yr, zRear}, {halfWidth, yf, zFront}, {-halfWidth, yf, zFront}};
    const float topFront = zRear + (zFront - zRear) * 0.75f;
    // Measured from the higher end, so the top clears the surface by the full rise even on a
    // sloping hood.
    const float yTop = std::max(yr, yf) + rise;
    const glm::vec3 top[4] = {{-halfWidth * 0.8f, yTop - rise * 0.35f, zRear}, {halfWidth * 0.8f, yTop - rise * 0.35f, zRear},
                              {halfWidth * 0.85f, yTop, topFront}, {-halfWidth * 0.85f, yTop, topFront}};
    kit.Hexahedron(bottom, top, CarPalette::paint);
    const float mouth = (yTop - (yf + (yTop - yf) * 0.1f));
    kit.Box({0, yTop - mouth * 0.5f, topFront + 0.005f}, {halfWidth * 1.5f, mouth * 0.75f, 0.02f}, CarPalette::grille);
}

void HoodScoop(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const float zCF = p.ZAt(p.shape().cabinFront);
    // With the cabin ending at 0.6 and the nose at 2.1, mid is 1.2 and the scoop runs from 0.85 to
    // 1.5.
    const float mid = zCF + (p.noseZ() - zCF) * 0.4f;
    Scoop(kit, p, mid - 0.35f, mid + 0.3f, 0.26f, 0.14f, false);
}

void RoofScoop(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    // The width is capped for narrow roofs: a rear half width of 0.4 gives 0.18, while 0.5 would
    // give 0.225 and is held at 0.22.
    Scoop(kit, p, g.top[1].z + 0.05f, g.top[2].z - 0.08f, std::min(0.22f, g.top[1].x * 0.45f), 0.13f, true);
}

void CarbonRoof(MeshKit& kit, const CarBodyProfile& p) { Roof(kit, p, CarPalette::carbon); }

void Louvers(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    const glm::vec3 n = glm::normalize(glm::cross(g.foot[1] - g.foot[0], g.top[0] - g.foot[0]));
    // The cross product may point into the cabin, depending on the corner order, so it is flipped
    // to face the tail before being scaled to a 0.03 standoff from the rear glass.
    const glm::vec3 out = (glm::dot(n, glm::vec3(0, 0, -1)) > 0 ? n : -n) * 0.03f;
    for (int i = 1; i <= 6; ++i) {
        // Sevenths leave the lower and upper edges of the glass free. The side rails below run
        // from 0.1 to 0.92, past the first slat at 0.14 and the last at 0.86.
        const float t = i / 7.0f;
        kit.Beam(Mix(g.foot[0], g.top[0], t) + out, Mix(g.foot[1], g.top[1], t) + out, {0.05f, 0.015f}, CarPalette::paint);
    }
    kit.Beam(Mix(g.foot[0], g.top[0], 0.1f) + out, Mix(g.foot[0], g.top[0], 0.92f) + out, {0.03f, 0.03f}, CarPalette::paint);
    kit.Beam(Mix(g.foot[1], g.top[1], 0.1f) + out, Mix(g.foot[1], g.top[1], 0.92f) + out, {0.03f, 0.03f}, CarPalette::paint);
}

void DoubleBubble(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    const float h = p.shape().height, w = g.top[1].x;
    for (float side : {-1.0f, 1.0f}) {
        // Each bubble covers 0.15 to 0.75 of the half width at its base, so a flat valley 0.3 of
        // the half width wide remains along the middle.
        const float x = side * w * 0.45f;
        const glm::vec3 bottom[4] = {{x - w * 0.3f, h - 0.01f, g.top[1].z + 0.02f}, {x + w * 0.3f, h - 0.01f, g.top[1].z + 0.02f},
                                     {x + w * 0.3f, h - 0.01f, g.top[2].z - 0.04f}, {x - w * 0.3f, h - 0.01f, g.top[2].z - 0.04f}};
        const glm::vec3 top[4] = {{x - w * 0.18f, h + 0.05f, g.top[1].z + 0.12f}, {x + w * 0.18f, h + 0.05f, g.top[1].z + 0.12f},
                                  {x + w * 0.18f, h + 0.05f, g.top[2].z - 0.14f}, {x - w * 0.18f, h + 0.05f, g.top[2].z - 0.14f}};
        kit.Hexahedron(bottom, top, CarPalette::paint);
    }
}

void Blower(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const float zCF = p.ZAt(p.shape().cabinFront);
    const float z = zCF + (p.noseZ() - zCF) * 0.32f;
    const float y = p.TopAt(z);
    // The stack is built from heights that meet: this block ends at y + 0.19, the chrome box above
    // fills y + 0.19 to y + 0.29, and the intake starts there. The base reaches 0.01 under the
    // hood line.
    kit.Box({0, y + 0.09f, z}, {0.36f, 0.2f, 0.46f}, CarPalette::metalDark);
    // The ribs are 0.02 longer and taller than the block, so they stand out at its ends and top
    // instead of vanishing inside.
    for (int i = -3; i <= 3; ++i) kit.Box({i * 0.05f, y + 0.1f, z}, {0.012f, 0.22f, 0.48f}, CarPalette::chrome);
    kit.Box({0, y + 0.24f, z + 0.02f}, {0.3f, 0.1f, 0.3f}, CarPalette::chrome);
    const glm::vec3 bottom[4] = {{-0.17f, y + 0.29f, z - 0.12f}, {0.17f, y + 0.29f, z - 0.12f}, {0.17f, y + 0.29f, z + 0.16f}, {-0.17f, y + 0.29f, z + 0.16f}};
    const glm::vec3 top[4] = {{-0.15f, y + 0.36f, z - 0.12f}, {0.15f, y + 0.36f, z - 0.12f}, {0.15f, y + 0.44f, z + 0.1f}, {-0.15f, y + 0.44f, z + 0.1f}};
    kit.Hexahedron(bottom, top, CarPalette::paint);
    kit.Box({0, y + 0.37f, z + 0.165f}, {0.26f, 0.1f, 0.015f}, CarPalette::grille);
}

void Targa(MeshKit& kit, const CarBodyProfile& p) {
    // Without RoofPanel the cabin stays open; a hoop and two cross beams take the place of the
    // roof.
    Pillars(kit, p, false);
    const Greenhouse g = p.greenhouse();
    const CarBodyShape& s = p.shape();
    const float zb = p.ZAt(s.roofRear + (s.roofFront - s.roofRear) * 0.3f);
    const float zFoot = p.ZAt(s.cabinRear + (s.cabinFront - s.cabinRear) * 0.36f);
    // The raised corner points are shared by the uprights and the crossbar, so the three beams of
    // the hoop join up.
    const glm::vec3 lt = SidePoint(g, -1, zFoot, zb, 1) + glm::vec3(-0.02f, 0.03f, 0);
    const glm::vec3 rt = SidePoint(g, 1, zFoot, zb, 1) + glm::vec3(0.02f, 0.03f, 0);
    kit.Beam(SidePoint(g, -1, zFoot, zb, 0) + glm::vec3(-0.02f, 0, 0), lt, {0.16f, 0.07f}, CarPalette::paint);
    kit.Beam(SidePoint(g, 1, zFoot, zb, 0) + glm::vec3(0.02f, 0, 0), rt, {0.16f, 0.07f}, CarPalette::paint);
    kit.Beam(lt, rt, {0.16f, 0.08f}, CarPalette::paint);
    kit.Beam(g.top[3] + glm::vec3(0, 0.02f, 0), g.top[2] + glm::vec3(0, 0.02f, 0), {0.08f, 0.05f}, CarPalette::paint);
    kit.Beam(g.top[0] + glm::vec3(0, 0.02f, 0), g.top[1] + glm::vec3(0, 0.02f, 0), {0.06f, 0.04f}, CarPalette::paint);
}

void Visor(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    const float h = p.shape().height, w = g.top[2].x + 0.02f, z = g.top[2].z;
    // The visor starts 0.02 behind the front edge of the roof, so the two overlap, then reaches
    // 0.26 ahead of it while dropping and narrowing slightly.
    const glm::vec3 bottom[4] = {{-w, h - 0.06f, z - 0.02f}, {w, h - 0.06f, z - 0.02f}, {w * 0.96f, h - 0.1f, z + 0.26f}, {-w * 0.96f, h - 0.1f, z + 0.26f}};
    const glm::vec3 top[4] = {{-w, h - 0.005f, z - 0.02f}, {w, h - 0.005f, z - 0.02f}, {w * 0.96f, h - 0.07f, z + 0.27f}, {-w * 0.96f, h - 0.07f, z + 0.27f}};
    kit.Hexahedron(bottom, top, CarPalette::carbon);
}

void Ridge(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    const float h = p.shape().height;
    // Ends the ridge before the tail rounds away: at least 0.3 ahead of the tail, or more on a
    // rounder one, where a tailRound of 0.7 gives 0.42.
    const float zEnd = p.tailZ() + std::max(0.3f, p.shape().tailRound * 0.6f);
    const glm::vec3 front(0, h + 0.01f, g.top[2].z - 0.2f), back(0, p.TopAt(zEnd) + 0.06f, zEnd);
    // Both beams meet at the peak above the rear roof edge, so the line climbs along the roof and
    // then falls to the body.
    kit.Beam(front, {0, h + 0.07f, g.top[1].z}, {0.035f, 0.12f}, CarPalette::paint, {0, 1, 0});
    kit.Beam({0, h + 0.07f, g.top[1].z}, back, {0.035f, 0.12f}, CarPalette::paint, {0, 1, 0});
}

void HoodVents(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const float zCF = p.ZAt(p.shape().cabinFront);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 5; ++i) {
            const float z = zCF + (p.noseZ() - zCF) * (0.22f + i * 0.07f);
            const BodySection s = p.Section(z);
            const float x = side * s.halfWidth * 0.45f;
            // Halfway between crown and shoulder height, which suits a slot centred at 45% of the
            // half width, about half of the way out to the shoulder.
            const float y = p.TopAt(z) + (s.shoulder - p.TopAt(z)) * 0.5f + 0.01f;
            kit.Box({x, y, z}, {s.halfWidth * 0.32f, 0.025f, 0.05f}, CarPalette::grille, {-15, 0, 0});
        }
    }
}

void RoofRails(MeshKit& kit, const CarBodyProfile& p) {
    Roof(kit, p);
    const Greenhouse g = p.greenhouse();
    const float h = p.shape().height + 0.05f;
    for (float side : {-1.0f, 1.0f}) {
        // The rear roof corner sets x for the whole length, so the rails stay parallel to the car
        // even when the roof narrows forwards.
        const float x = side * (g.top[1].x - 0.06f);
        kit.Beam({x, h, g.top[1].z + 0.02f}, {x, h, g.top[2].z - 0.02f}, {0.04f, 0.04f}, CarPalette::trim);
        // The foot fills the 0.05 between roof and rail centre, so it touches the roof and ends
        // inside the rail.
        kit.Box({x, h - 0.025f, g.top[1].z + 0.06f}, {0.05f, 0.05f, 0.06f}, CarPalette::trim);
        kit.Box({x, h - 0.025f, g.top[2].z - 0.06f}, {0.05f, 0.05f, 0.06f}, CarPalette::trim);
    }
}

using Style = void (*)(MeshKit&, const CarBodyProfile&);

const std::map<std::string, Style, std::less<>>& Styles() {
    // The transparent comparator lets Build look up a string_view without making a string. Roof
    // needs a lambda because its defaulted third parameter keeps it from matching Style.
    static const std::map<std::string, Style, std::less<>> styles = {
        {"roof", [](MeshKit& k, const CarBodyProfile& p) { Roof(k, p); }},
        {"stripes", Stripes},
        {"hoodScoop", HoodScoop},
        {"roofScoop", RoofScoop},
        {"carbonRoof", CarbonRoof},
        {"louvers", Louvers},
        {"doubleBubble", DoubleBubble},
        {"blower", Blower},
        {"targa", Targa},
        {"visor", Visor},
        {"ridge", Ridge},
        {"hoodVents", HoodVents},
        {"roofRails", RoofRails},
    };
    return styles;
}

}  // namespace

const std::vector<std::string>& CarTopMeshes::StyleNames() {
    // Taken from the map, so the names come out sorted, not in the order written above, and a new
    // style can shift the positions of the ones after it.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : Styles()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

std::shared_ptr<Mesh> CarTopMeshes::Build(const CarBodyProfile& profile, std::string_view style) {
    const auto it = Styles().find(style);
    // The lookup is exact, including case, and an unknown name yields null rather than a plain
    // roof.
    if (it == Styles().end()) return nullptr;
    MeshKit kit("BodyTop_" + std::string(style));
    it->second(kit, profile);
    return kit.Build();
}

}  // namespace qv
