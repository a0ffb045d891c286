/*
 * Turns a handful of car measurements into a body surface that can be asked for its shape at a
 * given z, which grows from tail to nose. The constructor fits a smooth top line through six
 * knots; Section combines it with width, underside, arches and rounded ends, and Outline makes a
 * closed loop of points from a section. Stations picks where to cut the body for lofting, while
 * the surface queries walk in from nose or tail until an outline contains the point. Layout uses
 * these results to place wheels, lamps, vents and spoilers.
 */
#include "garage/CarBodyProfile.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/geometric.hpp>

namespace qv {

namespace {

// An exponent of 2 would give a quarter ellipse; a larger one keeps the ends fuller before they
// drop away.
constexpr float roundingExponent = 2.4f;
constexpr float minThickness = 0.08f;
// Step of the walk in SurfaceZ, and so the limit of its precision.
constexpr float surfaceStep = 0.005f;
// Distance to each side at which SurfaceFrame samples the slope. It is kept well above
// surfaceStep, or the steps would show up as false tilt.
constexpr float probe = 0.03f;

// The edges may run downwards, as they do for the tail: from -1.3 to -2.1, x -1.7 gives t 0.5 and
// a result of 0.5. They must differ, since their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// How much of a rounded end is left at fraction u of the rounding length (1 at the start).
float Rounding(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    // Goes from 1 at u 0 through about 0.92 at u 0.5 to 0 at u 1, so most of the drop comes near
    // the tip.
    return std::pow(1 - std::pow(u, roundingExponent), 1 / roundingExponent);
}

// Slopes of a monotone cubic through the knots, so the top line never overshoots them.
std::vector<float> MonotoneSlopes(const std::vector<float>& x, const std::vector<float>& y) {
    // Needs at least two knots, with x strictly increasing, because the gaps between them are
    // divisors.
    const size_t n = x.size();
    std::vector<float> d(n - 1), m(n, 0);
    for (size_t i = 0; i + 1 < n; ++i) d[i] = (y[i + 1] - y[i]) / (x[i + 1] - x[i]);
    m[0] = d[0];
    m[n - 1] = d[n - 2];
    for (size_t i = 1; i + 1 < n; ++i) {
        // Where the line turns or runs flat the slope stays 0. That keeps the belt level between
        // its two equal knots.
        if (d[i - 1] * d[i] <= 0) continue;
        const float h0 = x[i] - x[i - 1], h1 = x[i + 1] - x[i];
        const float w1 = 2 * h1 + h0, w2 = h1 + 2 * h0;
        // A weighted harmonic mean, which leans towards the gentler side: evenly spaced knots with
        // slopes 1 and 3 give 1.5, not 2.
        m[i] = (w1 + w2) / (w1 / d[i - 1] + w2 / d[i]);
    }
    return m;
}

}  // namespace

CarBodyProfile::CarBodyProfile(const CarBodyShape& shape) : shape_(shape) {
    const float zCR = ZAt(shape.cabinRear), zCF = ZAt(shape.cabinFront);
    // Must rise from tail to nose, so cabinRear has to lie behind cabinFront and both between the
    // ends. Deck and hood heights apply halfway between the cabin and each end.
    knotZ_ = {tailZ(), (tailZ() + zCR) * 0.5f, zCR, zCF, (zCF + noseZ()) * 0.5f, noseZ()};
    knotY_ = {shape.tailHeight, shape.deckHeight, shape.beltHeight, shape.beltHeight, shape.hoodHeight, shape.noseHeight};
    knotSlope_ = MonotoneSlopes(knotZ_, knotY_);
}

std::array<CarBodyProfile::Axle, 2> CarBodyProfile::Axles() const {
    return {{{frontAxleZ(), shape_.frontWheelRadius, frontArchRadius()}, {rearAxleZ(), shape_.rearWheelRadius, rearArchRadius()}}};
}

float CarBodyProfile::CentreLine(float z) const {
    // Beyond the ends the line keeps the height of its last knot.
    z = std::clamp(z, knotZ_.front(), knotZ_.back());
    size_t i = 0;
    while (i + 2 < knotZ_.size() && z > knotZ_[i + 1]) ++i;
    const float h = knotZ_[i + 1] - knotZ_[i];
    const float t = (z - knotZ_[i]) / h;
    const float t2 = t * t, t3 = t2 * t;
    // Cubic Hermite blend of the two knots around z. Slopes are per unit of z while t runs from 0
    // to 1, hence the factor h.
    return (2 * t3 - 3 * t2 + 1) * knotY_[i] + (t3 - 2 * t2 + t) * h * knotSlope_[i] +
           (-2 * t3 + 3 * t2) * knotY_[i + 1] + (t3 - t2) * h * knotSlope_[i + 1];
}

float CarBodyProfile::HalfWidth(float z) const {
    float w = shape_.width * 0.5f;
    const float front = Smooth(frontAxleZ(), noseZ(), z), rear = Smooth(rearAxleZ(), tailZ(), z);
    // noseWidth is the share of the width left at the tip: 0.8 on a car 1.8 wide takes the half
    // width from 0.9 to 0.72. The tail works alike.
    w *= 1 - (1 - shape_.noseWidth) * std::pow(front, 1.5f);
    w *= 1 - (1 - shape_.tailWidth) * std::pow(rear, 1.5f);
    // Flared wheel arches bulge out over each axle.
    for (const auto& [axle, wheel, radius] : Axles()) {
        const float t = std::abs(z - axle) / (radius * 1.5f);
        // Full flare at the axle, half of it at 0.75 radii and none from 1.5 radii on, where the
        // curve also ends level, so no crease shows.
        if (t < 1) w += shape_.flare * std::pow(std::cos(t * 1.5707964f), 2.0f);
    }
    return w;
}

bool CarBodyProfile::InArch(float z) const {
    if (!shape_.arches) return false;
    // The comparison is strict, so a point exactly on an arch wall counts as outside. Stations
    // therefore tags its wall sections itself.
    return std::abs(z - frontAxleZ()) < frontArchRadius() || std::abs(z - rearAxleZ()) < rearArchRadius();
}

float CarBodyProfile::Underside(float z, bool inArch) const {
    float y = shape_.clearance;
    y += 0.12f * Smooth(frontAxleZ() + frontArchRadius(), noseZ(), z);
    y += 0.1f * Smooth(rearAxleZ() - rearArchRadius(), tailZ(), z);
    if (!inArch) return y;
    for (const auto& [axle, wheel, radius] : Axles()) {
        // Limited to the radius so that rounding error at a wall cannot put a negative number
        // under the root.
        const float dz = std::min(std::abs(z - axle), radius);
        // The small tolerance lets wall stations count as part of the arch. The opening is a half
        // circle about the wheel centre: wheel radius 0.33 and arch radius 0.4 give 0.73 at the
        // axle.
        if (std::abs(z - axle) <= radius + 1e-4f) y = std::max(y, wheel + std::sqrt(radius * radius - dz * dz));
    }
    return y;
}

float CarBodyProfile::Fender(float z) const {
    if (!shape_.arches) return 0;
    float y = 0;
    for (const auto& [axle, wheel, radius] : Axles()) {
        const float t = (z - axle) / (radius * 1.3f);
        // A half ellipse 1.3 times as long as the arch and 0.07 higher, so before the ends are
        // rounded some bodywork remains above the opening.
        if (std::abs(t) < 1) y = std::max(y, wheel + radius * std::sqrt(1 - t * t) + 0.07f);
    }
    return y;
}

BodySection CarBodyProfile::Section(float z, bool inArch) const {
    BodySection s;
    s.z = z;
    s.halfWidth = HalfWidth(z);
    s.top = CentreLine(z);
    s.bottom = Underside(z, inArch);
    // Over the wheels the shoulder may rise above the centre line; top itself is not raised.
    s.shoulder = std::max(s.top, Fender(z));
    // The nose and tail round off in plan and pull in a little at top and bottom.
    const float noseStart = noseZ() - shape_.noseRound, tailStart = tailZ() + shape_.tailRound;
    float keep = 1;
    if (shape_.noseRound > 0 && z > noseStart) keep = Rounding((z - noseStart) / shape_.noseRound);
    // Where both roundings reach the same z, the stronger one wins.
    if (shape_.tailRound > 0 && z < tailStart) keep = std::min(keep, Rounding((tailStart - z) / shape_.tailRound));
    // The tip keeps half its width rather than closing to a point.
    s.halfWidth *= Mix(0.5f, 1.0f, keep);
    const float mid = (s.top + s.bottom) * 0.5f;
    const float v = Mix(0.72f, 1.0f, keep);
    // At the tip, a section from 0.3 to 0.7 shrinks about its middle of 0.5 to 0.33 and 0.644, the
    // top giving way more than the bottom.
    s.top = mid + (s.top - mid) * v;
    s.shoulder = mid + (s.shoulder - mid) * v;
    s.bottom = mid + (s.bottom - mid) * Mix(0.85f, 1.0f, keep);
    // Under a tall arch the bottom could reach the shoulder, so it is pushed down first; the limit
    // on top then uses the corrected bottom.
    s.bottom = std::min(s.bottom, s.shoulder - minThickness);
    s.top = std::max(s.top, s.bottom + minThickness * 0.5f);
    return s;
}

// Goes from the lower +x corner up over the centre and down the other side, nine points every
// time, so that neighbouring sections match point for point. The edge from last to first closes
// the underside.
std::vector<glm::vec3> CarBodyProfile::Outline(const BodySection& s) const {
    const float h = s.shoulder - s.bottom;
    // Fixed sizes on a tall section, shares of the height on a low one: height 0.5 gives 0.06 and
    // 0.1, height 0.2 gives 0.04 and 0.06.
    const float tuck = std::min(0.06f, 0.2f * h), bevel = std::min(0.1f, 0.3f * h);
    const float w = s.halfWidth;
    const glm::vec3 right[4] = {{w - tuck, s.bottom, s.z},
                                {w, s.bottom + 0.3f * h, s.z},
                                {w * 0.985f, s.shoulder - bevel, s.z},
                                {w * 0.88f, s.shoulder, s.z}};
    std::vector<glm::vec3> loop(right, right + 4);
    loop.push_back({0, s.top + crown, s.z});
    for (int i = 3; i >= 0; --i) loop.push_back({-right[i].x, right[i].y, s.z});
    return loop;
}

// Collects candidate z values, clears those too near an arch wall, then adds the walls and sorts.
// The result runs from tail to nose.
std::vector<BodySection> CarBodyProfile::Stations(int even, int rounding, int overWheel) const {
    std::vector<std::pair<float, int>> marks;  // z, then 0 outside an arch or 1 inside
    auto add = [&](float z) { marks.push_back({z, InArch(z) ? 1 : 0}); };
    even = std::max(even, 1);
    for (int i = 0; i <= even; ++i) add(Mix(tailZ(), noseZ(), static_cast<float>(i) / even));
    // Evenly round each arch, so its steep sides get as many as its top.
    if (shape_.arches) {
        for (const auto& [axle, wheel, radius] : Axles()) {
            // Starts at 1 and stops short of overWheel because the walls already mark both ends.
            // With 0 or 1 nothing is added.
            for (int i = 1; i < overWheel; ++i) add(axle + radius * std::cos(3.1415927f * static_cast<float>(i) / overWheel));
        }
    }
    for (int i = 1; i < rounding; ++i) {
        // The sine crowds stations towards the tip, where the rounding bends most: with rounding
        // 5, u is 0.31, 0.59, 0.81 and 0.95.
        const float u = std::sin(static_cast<float>(i) / rounding * 1.5707964f);
        add(noseZ() - shape_.noseRound * (1 - u));
        add(tailZ() + shape_.tailRound * (1 - u));
    }
    std::vector<std::pair<float, int>> walls;
    if (shape_.arches) {
        for (const auto& [axle, wheel, radius] : Axles()) {
            // Each wall gets two sections at the same z, one with the normal underside and one
            // with the arch's, so the loft makes an upright step there.
            walls.push_back({axle - radius, 0});
            walls.push_back({axle - radius, 1});
            walls.push_back({axle + radius, 1});
            walls.push_back({axle + radius, 0});
        }
    }
    // Stations within 0.01 of a wall would leave slivers beside it. This has to run before the
    // walls are added, or it would remove them as well.
    std::erase_if(marks, [&](const auto& m) {
        for (const auto& w : walls) if (std::abs(m.first - w.first) < 0.01f) return true;
        return m.first < tailZ() || m.first > noseZ();
    });
    marks.insert(marks.end(), walls.begin(), walls.end());
    // Along z; at an arch wall the side entered from comes first.
    std::stable_sort(marks.begin(), marks.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        // Looking 0.02 ahead tells the walls apart: inside the arch means it begins here, so the
        // outside section goes first; otherwise the inside one does.
        const bool rearWall = InArch(a.first + 0.02f);
        return rearWall ? a.second < b.second : a.second > b.second;
    });
    std::vector<BodySection> stations;
    for (const auto& [z, inside] : marks) stations.push_back(Section(z, inside != 0));
    return stations;
}

float CarBodyProfile::TopAt(float z) const { return Section(z).top + crown; }

Greenhouse CarBodyProfile::greenhouse() const {
    const float zCR = ZAt(shape_.cabinRear), zRR = ZAt(shape_.roofRear);
    const float zRF = ZAt(shape_.roofFront), zCF = ZAt(shape_.cabinFront);
    const float footY = shape_.beltHeight + crown * 0.5f;
    const float topY = shape_.height - roofPanel;
    // 0.86 keeps the glass just within the shoulder, which Outline puts at 0.88 of the half width.
    const float rearW = HalfWidth(zCR) * 0.86f, frontW = HalfWidth(zCF) * 0.86f;
    // The roof is never wider than the narrower end of the foot, so the sides do not lean
    // outwards.
    const float topW = std::min(shape_.roofWidth * shape_.width * 0.5f, std::min(rearW, frontW));
    Greenhouse g;
    // Foot and top go round in the same order: rear -x, rear +x, front +x, front -x. Layout and
    // the mesh code pick corners by these indices.
    g.foot[0] = {-rearW, footY, zCR};
    g.foot[1] = {rearW, footY, zCR};
    g.foot[2] = {frontW, footY, zCF};
    g.foot[3] = {-frontW, footY, zCF};
    g.top[0] = {-topW, topY, zRR};
    g.top[1] = {topW, topY, zRR};
    g.top[2] = {topW, topY, zRF};
    g.top[3] = {-topW, topY, zRF};
    return g;
}

bool CarBodyProfile::Inside(const std::vector<glm::vec3>& outline, float x, float y) {
    // The outline is convex enough near the ends to test against every edge.
    const size_t n = outline.size();
    float sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec3& a = outline[i];
        const glm::vec3& b = outline[(i + 1) % n];
        // The sign tells on which side of the edge the point lies. Inside, it is the same for
        // every edge that counts; a point in line with an edge gives about 0 and that edge is
        // skipped.
        const float c = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (std::abs(c) < 1e-9f) continue;
        if (sign == 0) sign = c;
        if (c * sign < 0) return false;
    }
    return true;
}

float CarBodyProfile::SurfaceZ(float x, float y, bool front) const {
    const float end = front ? noseZ() : tailZ();
    const float reach = shape_.length * 0.3f;
    // Walks inwards from the tip and stops at the first outline that holds the point. A car 4.2
    // long can need some 250 sections, and SurfaceFrame makes five such walks.
    for (float d = 0; d <= reach; d += surfaceStep) {
        const float z = end + (front ? -d : d);
        if (Inside(Outline(Section(z)), x, y)) return z;
    }
    // A point that no outline holds, too high or too wide, gets the depth where the search gave
    // up.
    return end + (front ? -reach : reach);
}

glm::mat4 CarBodyProfile::SurfaceFrame(float x, float y, bool front) const {
    const float z0 = SurfaceZ(x, y, front);
    const glm::vec3 p(x, y, z0);
    const glm::vec3 tx = glm::vec3(x + probe, y, SurfaceZ(x + probe, y, front)) - glm::vec3(x - probe, y, SurfaceZ(x - probe, y, front));
    const glm::vec3 ty = glm::vec3(x, y + probe, SurfaceZ(x, y + probe, front)) - glm::vec3(x, y - probe, SurfaceZ(x, y - probe, front));
    glm::vec3 n = glm::normalize(glm::cross(tx, ty));
    // The cross product may point either way; this turns the normal outwards, to +z at the nose
    // and -z at the tail.
    if ((n.z < 0) == front) n = -n;
    // Lamps lean with the surface but never lie flatter than 60 degrees from upright.
    n.y = std::clamp(n.y, -0.85f, 0.85f);
    n = glm::normalize(n);
    const glm::vec3 up = glm::normalize(glm::vec3(0, 1, 0) - n * n.y);
    // Since the normal is reversed at the tail, local x points to +x in front but to -x behind.
    // Offsets along it swap sides there.
    const glm::vec3 right = glm::cross(up, n);
    glm::mat4 m(1);
    m[0] = glm::vec4(right, 0);
    m[1] = glm::vec4(up, 0);
    m[2] = glm::vec4(n, 0);
    m[3] = glm::vec4(p, 1);
    return m;
}

glm::mat4 CarBodyProfile::FrontSurface(float x, float y) const { return SurfaceFrame(x, y, true); }
glm::mat4 CarBodyProfile::RearSurface(float x, float y) const { return SurfaceFrame(x, y, false); }

glm::vec2 CarBodyProfile::HeadlightSpot() const {
    // Far enough behind the tip to be clear of the tightest rounding: noseRound 0.5 gives 0.225,
    // within limits of 0.12 and 0.3. The spot is for the +x side.
    const BodySection s = Section(noseZ() - std::min(0.3f, std::max(0.12f, shape_.noseRound * 0.45f)));
    return {s.halfWidth * 0.62f, Mix(s.bottom, s.top, 0.66f)};
}

glm::vec2 CarBodyProfile::RearlightSpot() const {
    const BodySection s = Section(tailZ() + std::min(0.25f, std::max(0.08f, shape_.tailRound * 0.45f)));
    // Measured up to the shoulder, where the headlight uses the top.
    return {s.halfWidth * 0.66f, Mix(s.bottom, s.shoulder, 0.72f)};
}

float CarBodyProfile::NoseFaceHeight() const {
    const BodySection s = Section(noseZ() - 0.1f);
    return s.top - s.bottom;
}

float CarBodyProfile::TailFaceHeight() const {
    const BodySection s = Section(tailZ() + 0.1f);
    return s.shoulder - s.bottom;
}

CarLayout CarBodyProfile::Layout() const {
    CarLayout layout;
    const float halfW = shape_.width * 0.5f;
    // Puts the tyre's outer face wheelInset inside the body: width 1.8, inset 0.05 and a tyre 0.24
    // wide give 0.9 - 0.05 - 0.12 = 0.73.
    const float frontX = halfW - shape_.wheelInset - shape_.frontTyreWidth * 0.5f;
    const float rearX = halfW - shape_.wheelInset - shape_.rearTyreWidth * 0.5f;
    const float fr = shape_.frontWheelRadius, rr = shape_.rearWheelRadius;
    // Order is front -x, front +x, rear -x, rear +x, and wheelScales must follow it. A height of
    // one radius stands the wheels on y 0.
    layout.wheelPositions = {glm::vec3(-frontX, fr, frontAxleZ()), glm::vec3(frontX, fr, frontAxleZ()),
                             glm::vec3(-rearX, rr, rearAxleZ()), glm::vec3(rearX, rr, rearAxleZ())};
    const glm::vec3 front(shape_.frontTyreWidth, fr * 2, fr * 2), rear(shape_.rearTyreWidth, rr * 2, rr * 2);
    layout.wheelScales = {front, front, rear, rear};

    const Greenhouse g = greenhouse();
    const float roofW = g.top[1].x * 2, roofL = g.top[2].z - g.top[1].z;
    // Vents are modelled for a roof 1.1 wide, so a roof of 0.99 scales them by 0.9. The limits
    // stop extreme roofs from distorting them.
    const float s = std::clamp(roofW / 1.1f, 0.75f, 1.25f);
    layout.roofventPosition = {0, shape_.height, (g.top[1].z + g.top[2].z) * 0.5f};
    layout.roofventScale = {s, s, std::clamp(roofL / 1.0f, 0.6f, 1.3f)};

    if (shape_.roofSpoiler) {
        layout.spoilerPosition = {0, shape_.height - 0.02f, g.top[1].z + 0.05f};
        layout.spoilerScale = glm::vec3(roofW / 1.6f, 0.8f, 0.8f);
    } else {
        const float z = tailZ() + std::max(0.2f, shape_.tailRound * 0.5f);
        const BodySection sec = Section(z);
        layout.spoilerPosition = {0, sec.shoulder, z};
        // Deck spoilers are modelled 1.8 wide: a half width of 0.81 here scales x by 0.9 and
        // leaves height and depth alone.
        layout.spoilerScale = glm::vec3(sec.halfWidth * 2 / 1.8f, 1, 1);
    }

    const glm::vec2 spot = RearlightSpot();
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -spot.x : spot.x;
        // Looked up on each side, then moved 0.03 backwards off the surface.
        layout.brakeLightPositions[side] = glm::vec3(RearSurface(x, spot.y)[3]) + glm::vec3(0, 0, -0.03f);
    }
    layout.brakeLightSize = {std::clamp(shape_.width * 0.16f, 0.22f, 0.36f), std::clamp(TailFaceHeight() * 0.18f, 0.06f, 0.12f), 0.03f};
    // The box starts at the ground, not at the underside, and allows for the flare on both sides.
    layout.body.Encapsulate({-halfW - shape_.flare, 0, tailZ()});
    layout.body.Encapsulate({halfW + shape_.flare, shape_.height, noseZ()});
    return layout;
}

}  // namespace qv
