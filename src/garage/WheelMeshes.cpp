/*
 * Builds tyre and rim meshes from a style name, gathering lathes, boxes, beams and tubes in one
 * MeshKit. Tyre and Rim build each part twice, with 32 and with 12 segments, and hang the coarse
 * mesh on the full one. For tyres the style adjusts a TyreLook, which TyreProfile turns into a
 * cross-section; for rims it picks a branch that adds the face to a shared base. Nothing is cached
 * here, so each call builds new meshes.
 */
#include "garage/WheelMeshes.h"

#include <cmath>
#include <map>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "garage/CarPalette.h"
#include "garage/MeshKit.h"

namespace qv {

namespace {

// Also the mark of the full version: BuildTyre leaves out the blocks below this number, so
// farTyreSegments must stay smaller.
constexpr int tyreSegments = 32;
// Far off, a wheel is a few pixels across: a twelve-sided one strays from the round by under a
// pixel there, and drops the tread blocks, which are smaller still.
constexpr int farTyreSegments = 12;
constexpr float farWheelDistance = 15;
constexpr float tau = glm::two_pi<float>();

struct TyreLook {
    float tread = 0.495f;      // tread radius
    float shoulder = 0.45f;    // radius where the shoulder turns
    float face = 0.49f;        // x of the sidewall at the shoulder
    bool grooves = false;
    bool ring = false;         // a coloured ring on the outer sidewall
    float ringRadius = 0.41f;
    bool silverLip = false;    // a bright band at the bead, as on low-profile tyres
};

// Lists the cross-section from the outer bead over the tread to the inner bead, the order Lathe
// needs for an outward surface. A point colours the band after it, so the point that ends one band
// also sets the colour of the next.
std::vector<LathePoint> TyreProfile(const TyreLook& t, glm::vec4 accent) {
    const glm::vec4 side = CarPalette::sidewall, tread = CarPalette::rubber;
    std::vector<LathePoint> p;
    p.push_back({0.40f, WheelMeshes::rimRadius, t.silverLip ? glm::vec4(0.55f, 0.55f, 0.58f, 1) : side});
    if (t.silverLip) p.push_back({0.43f, 0.385f, side});
    if (t.ring) {
        // With ringRadius 0.41 the accent band runs from radius 0.392 to 0.428, where the second
        // point goes back to the sidewall colour.
        p.push_back({0.44f, t.ringRadius - 0.018f, accent});
        p.push_back({0.455f, t.ringRadius + 0.018f, side});
    }
    p.push_back({t.face, t.shoulder, side});
    p.push_back({0.44f, t.tread, tread});
    if (t.grooves) {
        // Four points a groove: edge, floor, floor, edge. The centres run from +x to -x to keep
        // the profile's direction; the first groove spans x 0.26 to 0.18, and its last point
        // returns to the tread colour.
        for (float g : {0.22f, 0.0f, -0.22f}) {
            p.push_back({g + 0.04f, t.tread, CarPalette::grille});
            p.push_back({g + 0.04f, t.tread - 0.012f, CarPalette::grille});
            p.push_back({g - 0.04f, t.tread - 0.012f, CarPalette::grille});
            p.push_back({g - 0.04f, t.tread, tread});
        }
    }
    p.push_back({-0.44f, t.tread, side});
    p.push_back({-t.face, t.shoulder, side});
    p.push_back({-0.40f, WheelMeshes::rimRadius, side});
    return p;
}

void Barrel(MeshKit& kit, int segments) {
    kit.Lathe({{0.4f, WheelMeshes::rimRadius, CarPalette::metalDark}, {-0.3f, WheelMeshes::rimRadius, CarPalette::metalDark}},
              segments, glm::mat4(1), true);
    // A profile that goes outward from the axis at one x makes a disc facing +x, so this closes
    // the back of the barrel as seen from the outer side.
    kit.Lathe({{-0.3f, 0.0f, CarPalette::underside}, {-0.3f, WheelMeshes::rimRadius, CarPalette::underside}}, segments);
}

// Tread blocks round the tyre: `rows` staggered rows of `count`, each yawed by `yaw` degrees.
void Blocks(MeshKit& kit, float radius, int count, int rows, glm::vec3 size, float yaw, float spread) {
    for (int row = 0; row < rows; ++row) {
        // Centres the rows on x 0: two rows with a spread of 0.36 sit at -0.18 and 0.18.
        const float x = rows == 1 ? 0 : (row - (rows - 1) * 0.5f) * spread;
        for (int i = 0; i < count; ++i) {
            // Each row starts half a step after the one before. With 26 blocks a step is about
            // 13.8 degrees, so row 1 is shifted by about 6.9.
            const float a = tau * (i + 0.5f * row) / count;
            // Neighbouring rows yaw opposite ways, which makes the V of the chevron tyre: 28 and
            // -28 degrees.
            const float rowYaw = rows == 1 ? yaw : yaw * (row % 2 == 0 ? 1.0f : -1.0f);
            // Applied from right to left: size, yaw on the spot, move out to the radius, then
            // swing round the axle. With the swing before the move, the blocks would turn in place
            // and pile up at one spot.
            const glm::mat4 m = glm::rotate(glm::mat4(1), a, glm::vec3(1, 0, 0)) *
                                glm::translate(glm::mat4(1), glm::vec3(x, radius, 0)) *
                                glm::rotate(glm::mat4(1), glm::radians(rowYaw), glm::vec3(0, 1, 0)) *
                                glm::scale(glm::mat4(1), size);
            kit.Box(m, CarPalette::rubber);
        }
    }
}

// The style tests are not exclusive: "whitewall" passes the first two and gets both grooves and a
// ring. Its shape is the same as that of "bluewall"; only the caller's accent can tell them apart.
std::shared_ptr<Mesh> BuildTyre(std::string_view style, glm::vec4 accent, int segments) {
    TyreLook look;
    if (style == "street" || style == "whitewall" || style == "bluewall") look.grooves = true;
    if (style == "whitewall" || style == "bluewall" || style == "redline" || style == "drag") look.ring = true;
    if (style == "redline") look.ringRadius = 0.43f;
    if (style == "slick" || style == "redline") look.shoulder = 0.43f, look.face = 0.48f;
    if (style == "drag") look.shoulder = 0.4f, look.face = 0.47f, look.ringRadius = 0.39f;
    if (style == "lowProfile") look.silverLip = true, look.shoulder = 0.465f;
    // The styles with blocks get a lower tread, so that blocks centred at radius 0.475 stand out
    // from it.
    if (style == "knobby" || style == "rally" || style == "chevron") look.tread = 0.47f;
    MeshKit kit("Tyre_" + std::string(style));
    kit.Lathe(TyreProfile(look, accent), segments);
    Barrel(kit, segments);
    if (segments < tyreSegments) return kit.Build();
    if (style == "knobby") Blocks(kit, 0.475f, 26, 2, {0.28f, 0.05f, 0.075f}, 0, 0.36f);
    if (style == "rally") Blocks(kit, 0.475f, 22, 1, {0.74f, 0.045f, 0.07f}, 0, 0);
    if (style == "chevron") Blocks(kit, 0.475f, 24, 2, {0.4f, 0.045f, 0.05f}, 28, 0.38f);
    return kit.Build();
}

// The parts every rim has: the lip, the dark dish behind the spokes, the hub and its nuts.
void RimBase(MeshKit& kit, glm::vec4 color, int segments, float dishX = 0.26f) {
    const float r = WheelMeshes::rimRadius;
    // The lip ends 0.004 beyond rimRadius at x 0.40, where the tyre's profile starts, so the two
    // overlap instead of leaving a gap.
    kit.Lathe({{0.36f, 0.29f, color}, {0.415f, 0.31f, color}, {0.415f, r, color}, {0.40f, r + 0.004f, color}}, segments);
    kit.Lathe({{dishX, 0.0f, CarPalette::underside}, {dishX, 0.3f, CarPalette::underside}}, segments);
    // The hub is small enough for half the sides: 16 on the full rim, 6 on the far one.
    kit.Lathe({{0.385f, 0.0f, color}, {0.385f, 0.055f, color}, {0.3f, 0.065f, color}}, segments / 2);
    for (int i = 0; i < 5; ++i) {
        const float a = tau * i / 5;
        kit.Tube({0.37f, std::cos(a) * 0.085f, std::sin(a) * 0.085f}, {0.395f, std::cos(a) * 0.085f, std::sin(a) * 0.085f},
                 0.012f, CarPalette::chrome, 6);
    }
}

// Angle 0 points along +y and grows towards +z, the same sense as the rotation about x in Blocks.
glm::vec3 Polar(float x, float radius, float angle) { return {x, std::cos(angle) * radius, std::sin(angle) * radius}; }

// `twist`, in radians, moves only the outer end, so a spoke leans but stays straight. The beams
// take the axle as their up direction, because the default +y would run along the spoke at angle
// 0.
void Spokes(MeshKit& kit, int count, float width, glm::vec4 color, float twist = 0, float x = 0.35f, float inner = 0.05f,
            float outer = 0.31f, float depth = 0.05f) {
    for (int i = 0; i < count; ++i) {
        const float a = tau * i / count;
        kit.Beam(Polar(x, inner, a), Polar(x, outer, a + twist), {width, depth}, color, {1, 0, 0});
    }
}

std::shared_ptr<Mesh> BuildRim(std::string_view style, glm::vec4 c, int segments) {
    MeshKit kit("Rim_" + std::string(style));
    RimBase(kit, c, segments);
    if (style == "fiveSpoke") {
        // Two sets of beams narrow the spoke in a step. They overlap between radius 0.17 and 0.18,
        // so the joint has no gap.
        Spokes(kit, 5, 0.1f, c, 0, 0.35f, 0.05f, 0.18f);
        Spokes(kit, 5, 0.065f, c, 0, 0.35f, 0.17f, 0.31f);
    } else if (style == "sixSpoke") {
        Spokes(kit, 6, 0.07f, c);
    } else if (style == "multiSpoke") {
        Spokes(kit, 12, 0.028f, c);
    } else if (style == "mesh") {
        // Opposite twists make the two sets cross. The second lies 0.005 further back, so the
        // crossing faces do not share a plane and flicker.
        Spokes(kit, 14, 0.02f, c, 0.5f);
        Spokes(kit, 14, 0.02f, c, -0.5f, 0.345f);
    } else if (style == "disc") {
        kit.Lathe({{0.36f, 0.0f, c}, {0.36f, 0.3f, c}}, segments);
        // The holes are not cut out: they are short dark tubes that start behind the disc at x
        // 0.36 and end just in front of it, at 0.368.
        for (int i = 0; i < 6; ++i) kit.Tube(Polar(0.355f, 0.2f, tau * i / 6), Polar(0.368f, 0.2f, tau * i / 6), 0.04f, CarPalette::grille, 10);
    } else if (style == "deepDish") {
        // The chrome cone narrows towards the back and is seen from the axle side, hence inside
        // out. The spokes stand at its rear edge and reach radius 0.225, just into the cone's
        // 0.22.
        kit.Lathe({{0.40f, 0.3f, CarPalette::chrome}, {0.30f, 0.22f, CarPalette::chrome}}, segments, glm::mat4(1), true);
        Spokes(kit, 8, 0.04f, c, 0, 0.3f, 0.05f, 0.225f);
    } else if (style == "steelie") {
        kit.Lathe({{0.35f, 0.0f, c}, {0.35f, 0.3f, c}}, segments);
        for (int i = 0; i < 8; ++i) kit.Tube(Polar(0.345f, 0.22f, tau * i / 8), Polar(0.358f, 0.22f, tau * i / 8), 0.03f, CarPalette::grille, 8);
        // Multiplied before the integer division: 32 segments give 20 and 12 give 7, while 5 / 8
        // on its own would be 0.
        kit.Lathe({{0.41f, 0.0f, CarPalette::chrome}, {0.4f, 0.08f, CarPalette::chrome}, {0.36f, 0.13f, CarPalette::chrome}}, segments * 5 / 8);
    } else if (style == "turbine") {
        Spokes(kit, 18, 0.035f, c, 0.45f, 0.35f, 0.07f, 0.3f, 0.03f);
        Spokes(kit, 3, 0.07f, c, 0, 0.37f, 0.05f, 0.3f);
    } else if (style == "splitSpoke") {
        for (int i = 0; i < 5; ++i) {
            const float a = tau * i / 5;
            // Both beams start at the same inner point and end 0.13 radians to either side,
            // forming a V.
            for (float d : {-0.13f, 0.13f}) kit.Beam(Polar(0.35f, 0.06f, a), Polar(0.35f, 0.31f, a + d), {0.035f, 0.05f}, c, {1, 0, 0});
        }
    } else if (style == "starSpoke") {
        Spokes(kit, 7, 0.075f, c, 0, 0.35f, 0.05f, 0.16f);
        Spokes(kit, 7, 0.04f, c, 0, 0.35f, 0.15f, 0.31f);
    } else {
        // Rim does not look the name up in RimStyles, so this branch is what refuses an unknown
        // one. A new style needs a branch here as well as its name in that list.
        return nullptr;
    }
    return kit.Build();
}

}  // namespace

const std::vector<std::string>& WheelMeshes::TyreStyles() {
    static const std::vector<std::string> names = {"street", "slick",  "whitewall", "knobby", "redline",
                                                   "lowProfile", "rally", "drag", "chevron", "bluewall"};
    return names;
}

const std::vector<std::string>& WheelMeshes::RimStyles() {
    static const std::vector<std::string> names = {"fiveSpoke", "sixSpoke", "multiSpoke", "mesh",       "disc",
                                                   "deepDish",  "steelie",  "turbine",    "splitSpoke", "starSpoke"};
    return names;
}

namespace {

// The full wheel part, with a coarser one to stand in for it far off.
std::shared_ptr<Mesh> WithFarVersion(std::shared_ptr<Mesh> full, std::shared_ptr<Mesh> far) {
    // An unknown rim style arrives as two nulls, and the null is passed on as the answer.
    if (full && far) {
        full->farVersion = std::move(far);
        full->farDistance = farWheelDistance;
    }
    return full;
}

}  // namespace

std::shared_ptr<Mesh> WheelMeshes::Tyre(std::string_view style, glm::vec4 accent) {
    // BuildTyre would give an unknown name a plain default tyre, so the name is checked against
    // the list first.
    for (const std::string& s : TyreStyles()) {
        if (s == style) return WithFarVersion(BuildTyre(style, accent, tyreSegments), BuildTyre(style, accent, farTyreSegments));
    }
    return nullptr;
}

std::shared_ptr<Mesh> WheelMeshes::Rim(std::string_view style, glm::vec4 color) {
    return WithFarVersion(BuildRim(style, color, tyreSegments), BuildRim(style, color, farTyreSegments));
}

}  // namespace qv
