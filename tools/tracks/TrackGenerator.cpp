/*
 * Builds a race track from a recipe: a random walk lays control points, a spline is made from
 * them, and items are then placed by distance along that path and sideways offset. One seeded
 * generator feeds the layout first and the placing after it, so an added or removed draw changes
 * everything later. Corners are found first because ramps and barrels avoid them. Set pieces then
 * clear and fill stretches among the race items, and boosts are judged for mirroring once the
 * barrels are final. The tutorial uses fixed positions instead, and the items are sorted by
 * distance at the end.
 */
#include "TrackGenerator.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/path/SplinePath.h"

namespace qv {

namespace {

constexpr float kPointSpacing = 40.0f;       // path units between control points
constexpr float kMinSelfDistance = 120.0f;   // the road keeps this far from its own earlier parts
constexpr float kRunOut = 260.0f;            // road beyond the finish line
constexpr float kCornerWindow = 70.0f;       // path units over which a bend is measured
constexpr float kCornerDegrees = 22.0f;      // a bend sharper than this gets a drift marker
constexpr float kStartClear = 250.0f;        // nothing dangerous this close to the start

// The engine's number sequence is fixed by the C++ standard but the distributions are not, so one
// seed may give different tracks under different standard libraries.
class Rng {
public:
    explicit Rng(uint32_t seed) : engine_(seed) {}
    float Range(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(engine_); }
    // Both ends of an integer distribution are included, hence count - 1. The count must be at
    // least 1.
    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(engine_); }
    bool Chance(float p) { return Range(0, 1) < p; }

private:
    std::mt19937 engine_;
};

// Walks a heading that turns in arcs of random sharpness; retries a stretch that would
// come back across the road already laid.
std::vector<glm::vec3> LayOut(const TrackRecipe& r, Rng& rng) {
    // The extra 200 makes up for the 80 units before the start line and leaves some slack. A
    // length of 3000 gives a total of 3460 and so 87 points, 40 apart on the ground.
    const float total = r.length + kRunOut + 200;
    // A failed attempt throws away the whole road. The generator is not reseeded, so the next
    // attempt takes a different course.
    for (int attempt = 0; attempt < 200; ++attempt) {
        // A straight lead-in. The start line, 80 units along, falls about at the origin.
        std::vector<glm::vec3> pts = {{0, 0, -80}, {0, 0, -40}, {0, 0, 0}, {0, 0, 40}};
        float heading = 0, headingRate = 0, height = 0, heightRate = 0;
        float stretchLeft = 0;
        bool failed = false;
        while (pts.size() * kPointSpacing < total && !failed) {
            // A new arc of three to eight steps begins, with its own bend and slope.
            if (stretchLeft <= 0) {
                stretchLeft = rng.Range(120, 320);
                const float turn = glm::radians(rng.Range(25.0f, 45.0f + 100.0f * r.twistiness));
                const float side = rng.Chance(0.5f) ? 1.0f : -1.0f;
                // Spreads the turn over the arc: 60 degrees over 200 units is 12 degrees at each
                // of 5 steps. A length that is not a multiple of 40 rounds up to one more step, so
                // the road turns a little further than drawn.
                headingRate = rng.Chance(0.2f) ? 0.0f : side * turn / (stretchLeft / kPointSpacing);
                heightRate = rng.Range(-1.0f, 1.0f) * r.hilliness * 2.0f;
            }
            heading += headingRate;
            // With a hilliness of 0.5 the road changes by at most 1 unit a step and stays between
            // -10 and 17. At a limit it runs level until a new slope is drawn.
            height = std::clamp(height + heightRate, -10.0f, 30.0f * r.hilliness + 2.0f);
            const glm::vec3 next = pts.back() + glm::vec3(std::sin(heading), 0, std::cos(heading)) * kPointSpacing;
            glm::vec3 p(next.x, height, next.z);
            // The latest six points are skipped, as neighbours are bound to be closer than the
            // limit; the nearest one tested is seven steps back. Adding 6 on the left avoids
            // unsigned wrap-around while there are few points. Height is ignored, so the road
            // cannot cross over itself on a bridge.
            for (size_t i = 0; i + 6 < pts.size(); ++i) {
                if (glm::distance(glm::vec2(pts[i].x, pts[i].z), glm::vec2(p.x, p.z)) < kMinSelfDistance) failed = true;
            }
            pts.push_back(p);
            stretchLeft -= kPointSpacing;
        }
        if (!failed) return pts;
    }
    // A straight road always fits.
    std::vector<glm::vec3> straight;
    for (float z = -80; z < total; z += kPointSpacing) straight.emplace_back(0, 0, z);
    return straight;
}

// Compares the directions at both ends of the window on the ground plane, so slopes do not count
// as bends. The clamp matters because rounding can push the dot product just past 1, where acos
// gives NaN. Right turns are positive.
float SignedTurnDegrees(const SplinePath& path, float d, float window) {
    const glm::vec3 a = path.GetDirectionAtDistance(d, EndOfPathInstruction::Stop);
    const glm::vec3 b = path.GetDirectionAtDistance(d + window, EndOfPathInstruction::Stop);
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(glm::vec2(a.x, a.z)),
                                                                   glm::normalize(glm::vec2(b.x, b.z))),
                                                          -1.0f, 1.0f)));
    // +x is right of +z: turning right makes the cross product point up.
    return glm::cross(a, b).y >= 0 ? angle : -angle;
}

// Holds references to the track and path, so it must not outlive them. NearCorner finds nothing
// until PlaceCorners has filled corners.
struct Placer {
    TrackData& track;
    const SplinePath& path;
    float startAt;  // path distance of the start line
    std::vector<float> corners;

    bool NearCorner(float d, float margin) const {
        return std::any_of(corners.begin(), corners.end(), [&](float c) { return std::abs(c - d) < margin; });
    }
    // The reference returned points into a vector: set the extra fields at once, since the next
    // Add or erase may invalidate it.
    TrackItem& Add(const std::string& kind, float d, float lateral, bool armed = false) {
        TrackItem item;
        item.kind = kind;
        item.distance = d;
        item.lateral = lateral;
        item.armed = armed;
        track.items.push_back(item);
        return track.items.back();
    }
    bool Near(const std::string& kindPart, float d, float margin) const {
        return std::any_of(track.items.begin(), track.items.end(), [&](const TrackItem& i) {
            return i.kind.find(kindPart) != std::string::npos && std::abs(i.distance - d) < margin;
        });
    }
    // Takes the road's hazards and pick-ups off a stretch, for an alternative layout to fill.
    void Clear(float from, float to) {
        std::erase_if(track.items, [&](const TrackItem& i) {
            // Trucks, drift markers and set pieces are not in this list and stay.
            const bool onRoad = i.kind == "Boost" || i.kind == "ExplosionObstacle" || i.kind == "RoadImpact" ||
                                i.kind.find("Ramp") != std::string::npos;
            return onRoad && i.distance >= from && i.distance <= to;
        });
    }
};

constexpr float kSegmentLength = 220.0f;

// A stretch with three layouts, one of which each race shows: a slalom, its mirror, and a
// run of boosts between two walls of barrels.
void PlaceSegment(Placer& p, int segment, float d) {
    // Clearing has to come first, or it would remove the segment's own items.
    p.Clear(d - 30, d + kSegmentLength + 30);
    auto add = [&](int alternative, const char* kind, float at, float lateral) {
        TrackItem& item = p.Add(kind, d + at, lateral);
        item.segment = segment;
        item.alternative = alternative;
    };
    // Alternative 0 has its gap and boost at 5.5 and then at -5.5, alternative 1 the reverse.
    for (int k = 0; k < 2; ++k) {
        const float s = k == 0 ? 1.0f : -1.0f;
        add(k, "ExplosionObstacle", 40, -5 * s);
        add(k, "ExplosionObstacle", 40, 0);
        add(k, "Boost", 40, 5.5f * s);
        add(k, "ExplosionObstacle", 150, 5 * s);
        add(k, "ExplosionObstacle", 150, 0);
        add(k, "Boost", 150, -5.5f * s);
    }
    for (float at : {30.0f, 95.0f, 160.0f}) add(2, "Boost", at, 0);
    for (float at : {60.0f, 130.0f}) {
        add(2, "ExplosionObstacle", at, -6);
        add(2, "ExplosionObstacle", at, 6);
    }
}

// Where nothing else is staged: clear of ramps, alternative stretches and other set pieces.
float FreeSpot(const Placer& p, float d, float finish) {
    // Moves on 40 units at a time. The search ends 300 short of the finish and returns the spot
    // reached, clear or not.
    while (d < finish - 300 && (p.Near("Ramp", d, 160) || p.Near("SetPiece", d, 300) ||
                                std::any_of(p.track.items.begin(), p.track.items.end(), [&](const TrackItem& i) {
                                    return i.segment >= 0 && std::abs(i.distance - d) < 260;
                                }))) {
        d += 40;
    }
    return d;
}

void PlaceSetPieces(Placer& p, Rng& rng) {
    const float start = p.startAt, finish = p.track.finishDistance, length = finish - start;
    // Segments go before the set pieces so that FreeSpot can keep the set pieces away from them.
    // With the start at 80 and a length of 3000, the search for segment 0 begins at 740 and those
    // for the set pieces at 1070, 1580 and 2420.
    PlaceSegment(p, 0, FreeSpot(p, start + length * 0.22f, finish));
    if (length > 4500) PlaceSegment(p, 1, FreeSpot(p, start + length * 0.62f, finish));
    const char* styles[] = {"Tower", "Fireworks", "Gantry"};
    const float at[] = {0.33f, 0.5f, 0.78f};
    for (int i = 0; i < 3; ++i) {
        const float d = FreeSpot(p, start + length * at[i], finish);
        p.Add("SetPiece", d, rng.Chance(0.5f) ? 1.0f : -1.0f).style = styles[i];
        // The set piece's moment is not spoiled by a hazard the player cannot see coming.
        std::erase_if(p.track.items, [&](const TrackItem& item) {
            // Barrels of a segment are spared, since its layouts depend on them.
            return item.kind == "ExplosionObstacle" && item.segment < 0 && item.distance > d - 20 && item.distance < d + 140;
        });
    }
}

// A boost whose mirror image across the road is as clear as the boost itself may swap sides.
void MarkMirroredBoosts(Placer& p) {
    for (TrackItem& boost : p.track.items) {
        // Segment boosts already have a mirrored layout, and a boost near the middle has no other
        // side to go to.
        if (boost.kind != "Boost" || boost.segment >= 0 || std::abs(boost.lateral) < 1) continue;
        const bool clear = std::none_of(p.track.items.begin(), p.track.items.end(), [&](const TrackItem& i) {
            return i.kind == "ExplosionObstacle" && std::abs(i.distance - boost.distance) < 60 &&
                   std::abs(i.lateral + boost.lateral) < 4;
        });
        boost.mirror = clear;
    }
}

void PlaceCorners(Placer& p, float from, float to) {
    for (float d = from; d < to; d += 5) {
        const float turn = SignedTurnDegrees(p.path, d, kCornerWindow);
        if (std::abs(turn) < kCornerDegrees) continue;
        p.Add(turn > 0 ? "Right" : "Left", d, 0);
        p.corners.push_back(d);
        // With the loop's own 5 this skips 165 units, so a long bend gets spaced markers and not
        // one every 5 units.
        d += 160;
    }
}

void PlaceRaceItems(Placer& p, const TrackRecipe& r, Rng& rng) {
    const float finish = p.track.finishDistance;
    const float lanes[] = {-6.0f, -3.0f, 0.0f, 3.0f, 6.0f};
    for (float d = p.startAt + 180; d < finish - 120; d += rng.Range(300, 460)) {
        const float lane = lanes[rng.Pick(5)];
        p.Add("Boost", d, lane);
        if (rng.Chance(0.45f)) p.Add("Boost", d + 40, std::clamp(lane + rng.Range(-3, 3), -7.0f, 7.0f));
    }
    const char* ramps[] = {"StraightRamp", "LeftRamp", "RightRamp"};
    const float rampLanes[] = {0.0f, -5.0f, 5.0f};
    for (float d = p.startAt + 700; d < finish - 400; d += rng.Range(900, 1300)) {
        // The shift stays in d, so later ramps move along with it.
        if (p.NearCorner(d, 80)) d += 90;
        // One index picks both the ramp and its lane, so the two arrays must keep the same order.
        const int k = rng.Pick(3);
        p.Add(ramps[k], d, rampLanes[k]);
    }
    for (float d = p.startAt + 500; d < finish - 200; d += rng.Range(600, 900)) p.Add("RoadImpact", d, 0);
    for (float d = p.startAt + kStartClear + 200; d < finish - 200; d += rng.Range(380, 620)) {
        // Skips this barrel, but the loop step still draws the next gap.
        if (p.NearCorner(d, 50)) continue;
        p.Add("ExplosionObstacle", d, lanes[rng.Pick(5)]);
        if (r.twistiness > 0.5f && rng.Chance(0.3f)) p.Add("ExplosionObstacle", d + 25, lanes[rng.Pick(5)]);
    }
    // Trucks by the roadside, some armed for power play.
    for (float d = p.startAt + 600; d < finish - 300; d += rng.Range(700, 1100)) {
        p.Add("Truck", d, rng.Chance(0.5f) ? -8.0f : 8.0f, rng.Chance(0.7f));
    }
}

// Uses no random numbers. Distances count from the start line, and each prompt comes 50 to 100
// units before the items it introduces.
void PlaceTutorialItems(Placer& p) {
    // One lesson at a time: steer round obstacles, take a boost, power play at trucks, a ramp.
    const float s = p.startAt;
    auto prompt = [&](float at, const char* lesson, const char* text, float amount, bool click) {
        TrackItem& item = p.Add("Prompt", s + at, 0);
        item.style = lesson;
        item.text = text;
        item.amount = amount;
        item.clickPerform = click;
    };
    prompt(250, "Steer", "DRAG LEFT OR RIGHT TO STEER AROUND THE BARRELS", 0, false);
    prompt(520, "Boost", "YOUR BOOST IS FULL - TAP BOOST!", 1, true);
    prompt(1080, "PowerPlay", "TAP POWER TO BLOW UP THE TRUCKS", 0, true);
    prompt(1400, "Ramp", "HIT THE RAMP TO JUMP", 0, false);
    p.Add("ExplosionObstacle", s + 350, -3);
    p.Add("ExplosionObstacle", s + 350, 3);
    p.Add("Boost", s + 600, 0);
    p.Add("Boost", s + 900, 0);
    p.Add("Truck", s + 1150, 8, true);
    p.Add("Truck", s + 1180, -8, true);
    p.Add("StraightRamp", s + 1450, 0);
}

}  // namespace

TrackData GenerateTrack(const TrackRecipe& recipe) {
    Rng rng(recipe.seed);
    TrackData track;
    track.name = recipe.name;
    track.theme = recipe.theme;
    // Derived by arithmetic and not drawn, so it leaves the generator's sequence alone; seed 1
    // gives 7932.
    track.scenerySeed = recipe.seed * 7919u + 13u;
    track.controlPoints = LayOut(recipe, rng);
    const SplinePath path(track.controlPoints, false);
    track.startDistance = 80;
    // The path's real length is known only now; the smaller value keeps the full run-out beyond
    // the finish.
    track.finishDistance = std::min(track.startDistance + recipe.length, path.length() - kRunOut);
    track.playerLane = 0;
    const float lanes[] = {-6.0f, 6.0f, -3.0f, 3.0f, -7.5f, 7.5f, 0.0f};
    // The seventh opponent gets the player's lane 0, and from the eighth on the lanes repeat.
    for (int i = 0; i < recipe.opponents; ++i) track.opponentLanes.push_back(lanes[i % 7]);

    Placer placer{track, path, track.startDistance, {}};
    PlaceCorners(placer, track.startDistance + 150, track.finishDistance - 100);
    if (recipe.tutorial) {
        PlaceTutorialItems(placer);
    } else {
        PlaceRaceItems(placer, recipe, rng);
        PlaceSetPieces(placer, rng);
        MarkMirroredBoosts(placer);
    }
    placer.Add("Finish", track.finishDistance, 0);
    // Items at equal distances, such as a row of barrels, end up in no particular order.
    std::sort(track.items.begin(), track.items.end(),
              [](const TrackItem& a, const TrackItem& b) { return a.distance < b.distance; });
    return track;
}

}  // namespace qv
