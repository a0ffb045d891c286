#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The proportions of one car body, in metres unless said otherwise. The car stands on the
// ground (y 0) with its middle at z 0 and its nose towards +z. The cabin positions are
// fractions of the length measured from the tail.
struct CarBodyShape {
    std::string archetype;
    float length = 4.4f;
    float width = 1.9f;
    float height = 1.28f;        // roof top
    float wheelBase = 2.65f;
    float axleShift = 0.0f;      // wheelbase moved forwards of the body's middle
    float frontWheelRadius = 0.34f;
    float rearWheelRadius = 0.35f;
    float frontTyreWidth = 0.24f;
    float rearTyreWidth = 0.27f;
    float wheelInset = 0.06f;    // tyre's outer face inside the body side; below 0 it sticks out
    float clearance = 0.13f;     // ground to sill
    float noseHeight = 0.62f;
    float hoodHeight = 0.82f;
    float beltHeight = 0.92f;    // body top under the side windows
    float deckHeight = 0.9f;
    float tailHeight = 0.86f;
    float cabinRear = 0.28f;     // rear glass foot
    float roofRear = 0.38f;
    float roofFront = 0.55f;
    float cabinFront = 0.66f;    // windscreen foot
    float roofWidth = 0.74f;     // fraction of the width
    float noseRound = 0.55f;     // length over which the nose rounds off
    float tailRound = 0.35f;
    float noseWidth = 0.82f;     // fraction of the width left at the nose
    float tailWidth = 0.9f;
    float flare = 0.02f;         // extra half-width over the wheels
    bool arches = true;
    bool bed = false;            // an open load bed behind the cabin
    bool cage = false;           // an open roll cage instead of a glass cabin
    bool roofSpoiler = false;    // spoiler at the roof's rear edge instead of on the deck

    // The proportions an archetype starts from: coupe, muscle, wedge, hatch, pickup, buggy,
    // grandTourer or micro.
    static std::optional<CarBodyShape> Archetype(std::string_view name);
    static const std::vector<std::string>& ArchetypeNames();

    // The members an authored body may set, by their names; null for any other name.
    static float CarBodyShape::*NumberMember(std::string_view name);
    static bool CarBodyShape::*FlagMember(std::string_view name);

    // What does not hold together, or nothing: sizes out of range, heights or cabin points
    // out of order, wheels that do not fit under the body.
    std::optional<std::string> Problem() const;
};

}  // namespace qv
