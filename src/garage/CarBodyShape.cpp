/*
 * Starts a car body from one of eight named sets of proportions, finds its members by the names an
 * author writes, and checks that the finished shape fits together. The intended path is Archetype
 * first, then writes through the member pointers from NumberMember and FlagMember, then Problem.
 * The lookups judge only the name, so a bad value stays in the shape until Problem is called. One
 * table, ranges, feeds both NumberMember and Problem, so a number field added there becomes
 * settable and bounded together.
 */
#include "garage/CarBodyShape.h"

#include <algorithm>

namespace qv {

namespace {

// The struct's own defaults are the coupe. Changing a default in the header therefore changes this
// body, and also the members the other archetypes leave unset, such as wheelInset, which only the
// buggy sets.
CarBodyShape Coupe() {
    CarBodyShape s;
    s.archetype = "coupe";
    return s;
}

CarBodyShape Muscle() {
    CarBodyShape s;
    s.archetype = "muscle";
    s.length = 4.8f, s.width = 1.95f, s.height = 1.33f, s.wheelBase = 2.8f, s.axleShift = 0.05f;
    s.frontWheelRadius = 0.35f, s.rearWheelRadius = 0.39f, s.frontTyreWidth = 0.25f, s.rearTyreWidth = 0.34f;
    s.clearance = 0.15f, s.noseHeight = 0.8f, s.hoodHeight = 0.95f, s.beltHeight = 0.99f, s.deckHeight = 0.97f;
    s.tailHeight = 0.93f, s.cabinRear = 0.25f, s.roofRear = 0.33f, s.roofFront = 0.52f, s.cabinFront = 0.6f;
    s.roofWidth = 0.76f, s.noseRound = 0.22f, s.tailRound = 0.18f, s.noseWidth = 0.95f, s.tailWidth = 0.97f;
    s.flare = 0.05f;
    return s;
}

CarBodyShape Wedge() {
    CarBodyShape s;
    s.archetype = "wedge";
    s.length = 4.5f, s.width = 2.0f, s.height = 1.12f, s.wheelBase = 2.7f, s.axleShift = -0.05f;
    s.frontWheelRadius = 0.34f, s.rearWheelRadius = 0.36f, s.frontTyreWidth = 0.26f, s.rearTyreWidth = 0.33f;
    s.clearance = 0.1f, s.noseHeight = 0.42f, s.hoodHeight = 0.72f, s.beltHeight = 0.84f, s.deckHeight = 0.9f;
    s.tailHeight = 0.9f, s.cabinRear = 0.32f, s.roofRear = 0.4f, s.roofFront = 0.53f, s.cabinFront = 0.72f;
    s.roofWidth = 0.68f, s.noseRound = 0.75f, s.tailRound = 0.22f, s.noseWidth = 0.72f, s.tailWidth = 0.95f;
    s.flare = 0.07f;
    return s;
}

CarBodyShape Hatch() {
    CarBodyShape s;
    s.archetype = "hatch";
    s.length = 3.95f, s.width = 1.82f, s.height = 1.45f, s.wheelBase = 2.5f, s.axleShift = 0.05f;
    s.frontWheelRadius = 0.33f, s.rearWheelRadius = 0.33f, s.frontTyreWidth = 0.24f, s.rearTyreWidth = 0.24f;
    s.clearance = 0.2f, s.noseHeight = 0.72f, s.hoodHeight = 0.9f, s.beltHeight = 0.98f, s.deckHeight = 0.99f;
    s.tailHeight = 0.96f, s.cabinRear = 0.04f, s.roofRear = 0.1f, s.roofFront = 0.5f, s.cabinFront = 0.64f;
    s.roofWidth = 0.8f, s.noseRound = 0.4f, s.tailRound = 0.08f, s.noseWidth = 0.86f, s.tailWidth = 0.95f;
    s.flare = 0.08f, s.roofSpoiler = true;
    return s;
}

// The cabin starts at 0.42 of the length, which leaves 0.42 * 5.2 = 2.18 m behind it for the open
// bed.
CarBodyShape Pickup() {
    CarBodyShape s;
    s.archetype = "pickup";
    s.length = 5.2f, s.width = 2.0f, s.height = 1.8f, s.wheelBase = 3.15f, s.axleShift = -0.1f;
    s.frontWheelRadius = 0.42f, s.rearWheelRadius = 0.42f, s.frontTyreWidth = 0.3f, s.rearTyreWidth = 0.3f;
    s.clearance = 0.32f, s.noseHeight = 1.08f, s.hoodHeight = 1.16f, s.beltHeight = 1.24f, s.deckHeight = 1.22f;
    s.tailHeight = 1.2f, s.cabinRear = 0.42f, s.roofRear = 0.45f, s.roofFront = 0.63f, s.cabinFront = 0.71f;
    s.roofWidth = 0.82f, s.noseRound = 0.3f, s.tailRound = 0.08f, s.noseWidth = 0.92f, s.tailWidth = 0.98f;
    s.flare = 0.06f, s.bed = true;
    return s;
}

// Leaving arches off matters to the fit as well as to the look. With arches the rear wheel would
// need 1.225 + 0.5 + 0.1 = 1.825 m behind the middle, but half the length is only 1.8, so Problem
// would refuse the shape.
CarBodyShape Buggy() {
    CarBodyShape s;
    s.archetype = "buggy";
    s.length = 3.6f, s.width = 1.55f, s.height = 1.6f, s.wheelBase = 2.45f, s.axleShift = 0.0f;
    s.frontWheelRadius = 0.44f, s.rearWheelRadius = 0.5f, s.frontTyreWidth = 0.32f, s.rearTyreWidth = 0.38f;
    s.wheelInset = -0.3f, s.clearance = 0.36f, s.noseHeight = 0.72f, s.hoodHeight = 0.86f, s.beltHeight = 0.96f;
    s.deckHeight = 1.0f, s.tailHeight = 0.95f, s.cabinRear = 0.3f, s.roofRear = 0.36f, s.roofFront = 0.56f;
    s.cabinFront = 0.7f, s.roofWidth = 0.86f, s.noseRound = 0.5f, s.tailRound = 0.3f, s.noseWidth = 0.7f;
    s.tailWidth = 0.85f, s.flare = 0.0f, s.arches = false, s.cage = true;
    return s;
}

CarBodyShape GrandTourer() {
    CarBodyShape s;
    s.archetype = "grandTourer";
    s.length = 4.9f, s.width = 1.95f, s.height = 1.3f, s.wheelBase = 2.9f, s.axleShift = 0.1f;
    s.frontWheelRadius = 0.35f, s.rearWheelRadius = 0.36f, s.frontTyreWidth = 0.25f, s.rearTyreWidth = 0.3f;
    s.clearance = 0.12f, s.noseHeight = 0.6f, s.hoodHeight = 0.84f, s.beltHeight = 0.94f, s.deckHeight = 0.95f;
    s.tailHeight = 0.9f, s.cabinRear = 0.16f, s.roofRear = 0.26f, s.roofFront = 0.42f, s.cabinFront = 0.52f;
    s.roofWidth = 0.72f, s.noseRound = 0.65f, s.tailRound = 0.5f, s.noseWidth = 0.8f, s.tailWidth = 0.86f;
    s.flare = 0.04f;
    return s;
}

CarBodyShape Micro() {
    CarBodyShape s;
    s.archetype = "micro";
    s.length = 3.4f, s.width = 1.68f, s.height = 1.48f, s.wheelBase = 2.25f, s.axleShift = 0.0f;
    s.frontWheelRadius = 0.31f, s.rearWheelRadius = 0.31f, s.frontTyreWidth = 0.22f, s.rearTyreWidth = 0.22f;
    s.clearance = 0.16f, s.noseHeight = 0.7f, s.hoodHeight = 0.86f, s.beltHeight = 0.94f, s.deckHeight = 0.92f;
    s.tailHeight = 0.86f, s.cabinRear = 0.14f, s.roofRear = 0.24f, s.roofFront = 0.56f, s.cabinFront = 0.7f;
    s.roofWidth = 0.82f, s.noseRound = 0.55f, s.tailRound = 0.45f, s.noseWidth = 0.8f, s.tailWidth = 0.86f;
    s.flare = 0.03f;
    return s;
}

// One number field: the name an author writes, the member it sets on whichever shape it is applied
// to, and the lowest and highest values allowed, both ends included.
struct Range {
    const char* field;
    float CarBodyShape::*member;
    float min;
    float max;
};

// Problem reports the first row that fails, so the order here decides which field is named when
// several are wrong. The roof points may span 0..1 because the order check in Problem narrows them
// further, to between cabinRear and cabinFront. Flags have no row, since the member pointer here
// is to a float.
const Range ranges[] = {
    {"length", &CarBodyShape::length, 2.8f, 6.0f},
    {"width", &CarBodyShape::width, 1.3f, 2.4f},
    {"height", &CarBodyShape::height, 0.9f, 2.2f},
    {"wheelBase", &CarBodyShape::wheelBase, 1.8f, 3.8f},
    {"axleShift", &CarBodyShape::axleShift, -0.5f, 0.5f},
    {"frontWheelRadius", &CarBodyShape::frontWheelRadius, 0.25f, 0.6f},
    {"rearWheelRadius", &CarBodyShape::rearWheelRadius, 0.25f, 0.6f},
    {"frontTyreWidth", &CarBodyShape::frontTyreWidth, 0.15f, 0.5f},
    {"rearTyreWidth", &CarBodyShape::rearTyreWidth, 0.15f, 0.5f},
    {"wheelInset", &CarBodyShape::wheelInset, -0.4f, 0.2f},
    {"clearance", &CarBodyShape::clearance, 0.05f, 0.5f},
    {"noseHeight", &CarBodyShape::noseHeight, 0.3f, 1.6f},
    {"hoodHeight", &CarBodyShape::hoodHeight, 0.4f, 1.7f},
    {"beltHeight", &CarBodyShape::beltHeight, 0.5f, 1.8f},
    {"deckHeight", &CarBodyShape::deckHeight, 0.4f, 1.8f},
    {"tailHeight", &CarBodyShape::tailHeight, 0.3f, 1.8f},
    {"cabinRear", &CarBodyShape::cabinRear, 0.02f, 0.9f},
    {"roofRear", &CarBodyShape::roofRear, 0.0f, 1.0f},
    {"roofFront", &CarBodyShape::roofFront, 0.0f, 1.0f},
    {"cabinFront", &CarBodyShape::cabinFront, 0.1f, 0.95f},
    {"roofWidth", &CarBodyShape::roofWidth, 0.4f, 1.0f},
    {"noseRound", &CarBodyShape::noseRound, 0.0f, 1.5f},
    {"tailRound", &CarBodyShape::tailRound, 0.0f, 1.5f},
    {"noseWidth", &CarBodyShape::noseWidth, 0.5f, 1.0f},
    {"tailWidth", &CarBodyShape::tailWidth, 0.5f, 1.0f},
    {"flare", &CarBodyShape::flare, 0.0f, 0.2f},
};

std::string Text(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    // The point has stopped the loop above, so zeros before it survive: 10.000000 is cut to "10."
    // and then to "10", not to "1".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The match is exact, including case. A new archetype needs a branch here and an entry in
// ArchetypeNames: the catalogue loader accepts names from that list and falls back to the default
// proportions when this returns nothing.
std::optional<CarBodyShape> CarBodyShape::Archetype(std::string_view name) {
    if (name == "coupe") return Coupe();
    if (name == "muscle") return Muscle();
    if (name == "wedge") return Wedge();
    if (name == "hatch") return Hatch();
    if (name == "pickup") return Pickup();
    if (name == "buggy") return Buggy();
    if (name == "grandTourer") return GrandTourer();
    if (name == "micro") return Micro();
    return std::nullopt;
}

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference. The loader's messages list the names in this order.
const std::vector<std::string>& CarBodyShape::ArchetypeNames() {
    static const std::vector<std::string> names = {"coupe", "muscle", "wedge", "hatch",
                                                   "pickup", "buggy", "grandTourer", "micro"};
    return names;
}

// The result is a pointer to member, not to a value: callers test it for null and then apply it to
// a shape with .* to read or write the field.
float CarBodyShape::*CarBodyShape::NumberMember(std::string_view name) {
    for (const Range& r : ranges) {
        if (name == r.field) return r.member;
    }
    return nullptr;
}

// Flags need their own lookup because a bool member has a different pointer type. A new flag must
// be added here by hand before an author can set it.
bool CarBodyShape::*CarBodyShape::FlagMember(std::string_view name) {
    if (name == "arches") return &CarBodyShape::arches;
    if (name == "bed") return &CarBodyShape::bed;
    if (name == "cage") return &CarBodyShape::cage;
    if (name == "roofSpoiler") return &CarBodyShape::roofSpoiler;
    return nullptr;
}

// Returns the first problem found, not a full list. The ranges come first, so the sums further
// down work on finite numbers of sensible size.
std::optional<std::string> CarBodyShape::Problem() const {
    for (const Range& r : ranges) {
        const float v = this->*r.member;
        // Written as a negated "inside" test so that NaN is refused: each comparison with NaN is
        // false, and a test for "below min or above max" would let it through.
        if (!(v >= r.min && v <= r.max)) {
            return std::string(r.field) + " must lie in " + Text(r.min) + ".." + Text(r.max) + " (it is " + Text(v) + ")";
        }
    }
    // Strictly rising, so two equal points are refused too. The coupe passes with 0.28, 0.38, 0.55
    // and 0.66.
    if (!(cabinRear < roofRear && roofRear < roofFront && roofFront < cabinFront)) {
        return std::string("cabinRear, roofRear, roofFront and cabinFront must rise in that order");
    }
    // The highest of the five body heights counts, whichever it is. For the coupe that is the belt
    // at 0.92, so its roof must reach at least 1.12, and it stands at 1.28.
    const float top = std::max({noseHeight, hoodHeight, beltHeight, deckHeight, tailHeight});
    if (height < top + 0.2f) return "height must clear the body top by 0.2 (the cabin needs room)";
    // Arches need body ahead of and behind each wheel; open wheels may stand out beyond it.
    const float front = axleShift + wheelBase * 0.5f + (arches ? frontWheelRadius + 0.1f : 0.0f);
    // The 0.1 beyond the wheel covers the 0.05 arch gap of CarBodyProfile and leaves another 0.05
    // of body past the arch. The coupe needs 1.325 + 0.35 + 0.1 = 1.775 m behind the middle and
    // has 2.2.
    const float rear = axleShift - wheelBase * 0.5f - (arches ? rearWheelRadius + 0.1f : 0.0f);
    if (front > length * 0.5f || rear < -length * 0.5f) return std::string("wheelBase and axleShift leave no room for the wheel arches");
    // The wider tyre is counted once for each side, and the pair may take up to 0.6 of the width.
    // The coupe uses 0.54 m of the 1.14 m allowed.
    if (std::max(frontTyreWidth, rearTyreWidth) * 2 > width * 0.6f) return std::string("tyres are too wide for the body");
    return std::nullopt;
}

}  // namespace qv
