/*
 * Models a car's shell and its trim from the measurements of a CarBodyProfile. The shell is a loft
 * through the profile's outlines, made twice so that a coarser copy can stand in at a distance.
 * The trim is a single mesh that the part functions add to in turn, taking sections and surface
 * frames from the same profile, so the parts follow the body when its shape changes.
 */
#include "garage/CarBodyMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "garage/CarPalette.h"
#include "garage/MeshKit.h"

namespace qv {

namespace {

// Builds glass, seals and mirrors on the greenhouse corners. Corners 0 and 1 are the rear pair and
// 2 and 3 the front pair, with 0 and 3 on the -x side.
void Cabin(MeshKit& kit, const CarBodyProfile& p) {
    const Greenhouse g = p.greenhouse();
    kit.Hexahedron(g.foot, g.top, CarPalette::glass);
    // A black seal where the glass meets the paint.
    kit.Beam(g.foot[0], g.foot[3], {0.035f, 0.03f}, CarPalette::trim);
    kit.Beam(g.foot[1], g.foot[2], {0.035f, 0.03f}, CarPalette::trim);
    for (float side : {-1.0f, 1.0f}) {
        // Mirrors hang from the front foot of the glass on their own side, then go outwards, up
        // and a little back.
        const glm::vec3 base = side < 0 ? g.foot[3] : g.foot[2];
        const glm::vec3 mirror = base + glm::vec3(side * 0.09f, 0.08f, -0.16f);
        kit.Beam(base + glm::vec3(-side * 0.01f, 0.02f, -0.14f), mirror, {0.02f, 0.02f}, CarPalette::trim);
        kit.Box(mirror + glm::vec3(side * 0.02f, 0, 0), {0.07f, 0.055f, 0.09f}, CarPalette::trim, {0, side * 12.0f, 0});
    }
}

void Cage(MeshKit& kit, const CarBodyProfile& p) {
    const Greenhouse g = p.greenhouse();
    const float r = 0.03f;
    for (int i = 0; i < 4; ++i) {
        kit.Tube(g.foot[i], g.top[i], r, CarPalette::metalDark);
        // The remainder closes the roof loop: after corner 3 the tube runs back to corner 0.
        kit.Tube(g.top[i], g.top[(i + 1) % 4], r, CarPalette::metalDark);
    }
    kit.Tube(g.top[0], g.top[2], r * 0.8f, CarPalette::metalDark);
    kit.Tube(g.top[1], g.top[3], r * 0.8f, CarPalette::metalDark);
    // Cockpit tub and two seats.
    const glm::vec3 mid = (g.foot[0] + g.foot[2]) * 0.5f;
    const float len = g.foot[2].z - g.foot[1].z;
    // foot[1].x is half the rear width, so 1.9 times it makes the tub 95% as wide as the cabin's
    // rear.
    kit.Box(mid + glm::vec3(0, 0.02f, 0), {g.foot[1].x * 1.9f, 0.06f, len * 0.95f}, CarPalette::trim);
    for (float side : {-1.0f, 1.0f}) {
        const glm::vec3 seat = mid + glm::vec3(side * g.foot[1].x * 0.45f, 0.2f, -len * 0.18f);
        kit.Box(seat, {0.36f, 0.4f, 0.12f}, CarPalette::carbon, {-12, 0, 0});
    }
    // A low screen and a bull bar.
    kit.Beam(g.foot[3] + glm::vec3(0, 0.02f, 0), g.foot[2] + glm::vec3(0, 0.02f, 0), {0.04f, 0.04f}, CarPalette::metalDark);
    const float nz = p.noseZ();
    const BodySection s = p.Section(nz - 0.1f);
    for (float side : {-1.0f, 1.0f}) {
        kit.Tube({side * s.halfWidth * 0.7f, s.bottom, nz - 0.15f}, {side * s.halfWidth * 0.6f, s.top + 0.12f, nz + 0.08f}, r,
                 CarPalette::metalDark);
    }
    // The cross tube ends exactly on the tops of the two uprights; change these offsets together
    // with theirs.
    kit.Tube({-s.halfWidth * 0.6f, s.top + 0.12f, nz + 0.08f}, {s.halfWidth * 0.6f, s.top + 0.12f, nz + 0.08f}, r,
             CarPalette::metalDark);
}

void Nose(MeshKit& kit, const CarBodyProfile& p) {
    const CarBodyShape& sh = p.shape();
    const float nz = p.noseZ();
    // Measured a little behind the tip, since at the very end the section is pulled in by the
    // rounding.
    const BodySection lip = p.Section(nz - 0.3f);
    // Splitter under the nose.
    kit.Box({0, lip.bottom + 0.01f, nz - 0.2f}, {lip.halfWidth * 1.7f, 0.03f, 0.3f}, CarPalette::trim);
    // Grille or intake in the middle of the nose, leaning with it.
    const BodySection face = p.Section(nz - 0.12f);
    const float gy = face.bottom + (face.top - face.bottom) * 0.3f;
    // Boxes given this frame are placed relative to the body surface: local z points out of the
    // nose and y up along its slope.
    const glm::mat4 frame = p.FrontSurface(0, gy);
    // A face 0.5 high gets a grille of 0.16; very low or tall noses stop at 0.06 and 0.22.
    const float gh = std::clamp((face.top - face.bottom) * 0.32f, 0.06f, 0.22f);
    // The factor applies to a half width, so 1.25 covers 62.5% of the nose and 0.95 covers 47.5%.
    const float gw = face.halfWidth * (sh.archetype == "muscle" || sh.archetype == "pickup" ? 1.25f : 0.95f);
    kit.Box(frame, {0, 0, -0.01f}, {gw, gh, 0.05f}, CarPalette::grille);
    if (sh.archetype == "muscle" || sh.archetype == "pickup") {
        kit.Box(frame, {0, gh * 0.5f, 0.0f}, {gw + 0.04f, 0.025f, 0.06f}, CarPalette::chrome);
        kit.Box(frame, {0, -gh * 0.5f, 0.0f}, {gw + 0.04f, 0.025f, 0.06f}, CarPalette::chrome);
        for (int i = -2; i <= 2; ++i) kit.Box(frame, {i * gw * 0.2f, 0, 0.0f}, {0.015f, gh, 0.055f}, CarPalette::metalDark);
    }
}

void Exhausts(MeshKit& kit, const CarBodyProfile& p, float y) {
    const CarBodyShape& sh = p.shape();
    std::vector<float> xs;
    const float w = p.Section(p.tailZ() + 0.1f).halfWidth;
    // Pipe positions by body type, as x values. Two pipes at half the half width serve any
    // archetype not named here.
    if (sh.archetype == "muscle") xs = {-w * 0.62f, -w * 0.48f, w * 0.48f, w * 0.62f};
    else if (sh.archetype == "wedge") xs = {-0.09f, 0.09f};
    else if (sh.archetype == "grandTourer") xs = {-w * 0.55f, -w * 0.42f, w * 0.42f, w * 0.55f};
    else if (sh.archetype == "hatch" || sh.archetype == "micro" || sh.archetype == "pickup") xs = {w * 0.55f};
    else xs = {-w * 0.5f, w * 0.5f};
    for (float x : xs) {
        // Column 3 of the frame is the surface point. It is looked up for each pipe because a
        // rounded tail lies further forward at the sides.
        const float z = p.RearSurface(x, y)[3].z;
        kit.Tube({x, y, z + 0.15f}, {x, y, z - 0.06f}, 0.045f, CarPalette::chrome, 12);
        // The dark disc sits just behind the pipe's end and is smaller than it, leaving a chrome
        // rim 0.013 wide.
        kit.Disc({x, y, z - 0.061f}, 0.032f, 0.002f, CarPalette::grille, 12);
    }
}

void Tail(MeshKit& kit, const CarBodyProfile& p) {
    const float tz = p.tailZ();
    const BodySection s = p.Section(tz + 0.25f);
    kit.Box({0, s.bottom + 0.02f, tz + 0.2f}, {s.halfWidth * 1.7f, 0.04f, 0.4f}, CarPalette::trim);
    for (int i = -2; i <= 2; ++i) {
        kit.Box({i * s.halfWidth * 0.2f, s.bottom + 0.06f, tz + 0.14f}, {0.02f, 0.08f, 0.26f}, CarPalette::trim);
    }
    const BodySection end = p.Section(tz + 0.06f);
    Exhausts(kit, p, end.bottom + 0.08f);
    // A black panel between the tail lamps carries the number plate.
    const float py = end.bottom + (end.shoulder - end.bottom) * 0.38f;
    const glm::mat4 frame = p.RearSurface(0, py);
    kit.Box(frame, {0, 0, -0.012f}, {0.46f, 0.12f, 0.04f}, CarPalette::trim);
    // The panel's face is at 0.008 and the plate's at 0.011, so the plate stands 0.003 proud and
    // the two do not share a plane.
    kit.Box(frame, {0, 0, 0.006f}, {0.4f, 0.09f, 0.01f}, CarPalette::chrome);
}

void Skirts(MeshKit& kit, const CarBodyProfile& p) {
    // Skirts fill the gap between the arches, 0.02 short of each. Axles at -1.3 and 1.3 with arch
    // radii of 0.4 give z -0.88 to 0.88.
    const float z0 = p.rearAxleZ() + p.rearArchRadius() + 0.02f, z1 = p.frontAxleZ() - p.frontArchRadius() - 0.02f;
    // Arches that meet or overlap leave no room, and the box would have a negative length.
    if (z1 <= z0) return;
    const BodySection s = p.Section((z0 + z1) * 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * (s.halfWidth - 0.03f), s.bottom + 0.03f, (z0 + z1) * 0.5f}, {0.08f, 0.07f, z1 - z0}, CarPalette::trim);
    }
}

// The shell is not cut open for the bed: floor and rails are laid on top of it, at the height of
// the section halfway along.
void Bed(MeshKit& kit, const CarBodyProfile& p) {
    const float z0 = p.tailZ() + 0.12f, z1 = p.ZAt(p.shape().cabinRear) - 0.06f;
    const BodySection s = p.Section((z0 + z1) * 0.5f);
    kit.Box({0, s.top + 0.03f, (z0 + z1) * 0.5f}, {s.halfWidth * 1.6f, 0.012f, z1 - z0}, CarPalette::grille);
    for (float side : {-1.0f, 1.0f}) {
        kit.Box({side * s.halfWidth * 0.82f, s.top + 0.05f, (z0 + z1) * 0.5f}, {0.05f, 0.04f, z1 - z0}, CarPalette::trim);
    }
    kit.Box({0, s.top + 0.05f, z0}, {s.halfWidth * 1.7f, 0.04f, 0.05f}, CarPalette::trim);
}

// Twenty units off, a car is little more than a hundred pixels long: where its shell runs
// straight, stations 30 cm apart are a few pixels apart; its arches and ends keep more.
constexpr int farEvenStations = 14;
constexpr int farRoundingStations = 5;
// Used for the far shell only. Its few even stations could miss the curve of an arch, so it gets
// stations of its own there.
constexpr int farOverWheelStations = 8;
constexpr float farShellDistance = 20;

std::shared_ptr<Mesh> LoftedShell(const CarBodyProfile& profile, int even, int rounding, int overWheel) {
    MeshKit kit("Body1");
    std::vector<std::vector<glm::vec3>> sections;
    for (const BodySection& s : profile.Stations(even, rounding, overWheel)) sections.push_back(profile.Outline(s));
    // One colour for each edge of the outline. This relies on at least one station and on outlines
    // of equal length; Outline gives nine points every time.
    std::vector<glm::vec4> colors(sections.front().size(), CarPalette::paint);
    colors.back() = CarPalette::underside;  // the closing edge runs under the car
    kit.Loft(sections, colors, true, true, CarPalette::paint);
    return kit.Build();
}

}  // namespace

std::shared_ptr<Mesh> CarBodyMeshes::Shell(const CarBodyProfile& profile) {
    // No extra stations over the wheels: here the even ones are left to draw the arches, between
    // the walls that Stations adds itself.
    std::shared_ptr<Mesh> full = LoftedShell(profile, CarBodyProfile::evenStations, CarBodyProfile::roundingStations, 0);
    full->farVersion = LoftedShell(profile, farEvenStations, farRoundingStations, farOverWheelStations);
    full->farDistance = farShellDistance;
    return full;
}

std::shared_ptr<Mesh> CarBodyMeshes::Trim(const CarBodyProfile& profile) {
    MeshKit kit("Body2");
    // The cage replaces the glass cabin, mirrors included. Skirts need arches to run between, and
    // the bed is a flag of its own.
    if (profile.shape().cage) {
        Cage(kit, profile);
    } else {
        Cabin(kit, profile);
    }
    Nose(kit, profile);
    Tail(kit, profile);
    if (profile.shape().arches) Skirts(kit, profile);
    if (profile.shape().bed) Bed(kit, profile);
    return kit.Build();
}

}  // namespace qv
