#pragma once

#include <array>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "garage/CarBodyShape.h"
#include "garage/CarLayout.h"

namespace qv {

// One cross-section of the body shell.
struct BodySection {
    float z = 0;
    float bottom = 0;     // underside; rises into the wheel arches
    float top = 0;        // centre line of the hood, roof base or deck
    float shoulder = 0;   // outer top edge; rises over the wheels when the hood is low
    float halfWidth = 0;
};

// The glass cabin: its foot on the belt line and its top under the roof, each given
// left-rear, right-rear, right-front, left-front.
struct Greenhouse {
    glm::vec3 foot[4];
    glm::vec3 top[4];
};

// The shape of one body worked out from its proportions: the centre line of its top, its
// width, its underside with the wheel arches, and where lamps and parts sit on it.
class CarBodyProfile {
public:
    static constexpr float roofPanel = 0.05f;  // roof thickness above the glass
    // The shell's stations: spread evenly from tail to nose, and more where the ends curve in.
    static constexpr int evenStations = 64;
    static constexpr int roundingStations = 10;

    explicit CarBodyProfile(const CarBodyShape& shape);

    const CarBodyShape& shape() const { return shape_; }
    float noseZ() const { return shape_.length * 0.5f; }
    float tailZ() const { return -shape_.length * 0.5f; }
    float frontAxleZ() const { return shape_.axleShift + shape_.wheelBase * 0.5f; }
    float rearAxleZ() const { return shape_.axleShift - shape_.wheelBase * 0.5f; }
    float frontArchRadius() const { return shape_.frontWheelRadius + archGap; }
    float rearArchRadius() const { return shape_.rearWheelRadius + archGap; }
    // A cabin fraction (measured from the tail) as a z position.
    float ZAt(float fraction) const { return tailZ() + fraction * shape_.length; }

    // The section at z; `inArch` says which side of an arch wall it is on.
    BodySection Section(float z, bool inArch) const;
    BodySection Section(float z) const { return Section(z, InArch(z)); }
    bool InArch(float z) const;
    // The section's outline, a closed loop from the bottom right up over the top.
    std::vector<glm::vec3> Outline(const BodySection& s) const;
    // The stations the shell is lofted through, tail to nose, arch walls doubled: `even` of them
    // spread evenly, `rounding` at each end where it curves in and `overWheel` round each arch.
    std::vector<BodySection> Stations(int even = evenStations, int rounding = roundingStations, int overWheel = 0) const;
    // Height of the top centre line (crown included) at z.
    float TopAt(float z) const;

    Greenhouse greenhouse() const;
    // A frame on the nose (facing forwards) or the tail (facing backwards) at x and y:
    // x right along the surface, y up along it, z out of it.
    glm::mat4 FrontSurface(float x, float y) const;
    glm::mat4 RearSurface(float x, float y) const;
    // Where the lamps go: x and y of the right-hand lamp.
    glm::vec2 HeadlightSpot() const;
    glm::vec2 RearlightSpot() const;
    // The height the lamp area spans at the nose and the tail.
    float NoseFaceHeight() const;
    float TailFaceHeight() const;

    CarLayout Layout() const;

private:
    static constexpr float archGap = 0.05f;
    static constexpr float crown = 0.025f;

    struct Axle {
        float z;
        float wheelRadius;
        float archRadius;
    };
    std::array<Axle, 2> Axles() const;
    float CentreLine(float z) const;
    float HalfWidth(float z) const;
    float Underside(float z, bool inArch) const;
    float Fender(float z) const;
    float SurfaceZ(float x, float y, bool front) const;
    glm::mat4 SurfaceFrame(float x, float y, bool front) const;
    static bool Inside(const std::vector<glm::vec3>& outline, float x, float y);

    CarBodyShape shape_;
    std::vector<float> knotZ_;
    std::vector<float> knotY_;
    std::vector<float> knotSlope_;
};

}  // namespace qv
