#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <gtest/gtest.h>

#include "engine/path/SplinePath.h"
#include "scenes/race/RoadCrossSections.h"

namespace qv {
namespace {

constexpr float kBarrierReach = 13.5f;  // about where a track's barriers stand
constexpr float kGroundReach = 190.0f;

struct RoadCase {
    std::string name;
    std::vector<glm::vec3> points;
    std::vector<float> rolls;  // degrees at each control point; empty for none
    size_t mostKept;           // cross-sections the stretch may keep at most
};

void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

std::vector<glm::vec3> Arc(float radius, float degrees, int points) {
    std::vector<glm::vec3> arc;
    for (int i = 0; i < points; ++i) {
        const float a = glm::radians(degrees) * static_cast<float>(i) / static_cast<float>(points - 1);
        arc.push_back({radius - radius * std::cos(a), 0, radius * std::sin(a)});
    }
    return arc;
}

struct Deviation {
    float height = 0;
    float side = 0;
};

// How far a candidate's cross-section lies from the thinned sweep, split into height (along
// its up) and sideways: the road used to be swept through every candidate.
Deviation Off(const std::vector<PathFrame>& kept, const PathFrame& at, float lateral) {
    const glm::vec3 p = at.position + at.right * lateral;
    Deviation best{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    float nearest = std::numeric_limits<float>::max();
    for (size_t k = 0; k + 1 < kept.size(); ++k) {
        const glm::vec3 a = kept[k].position + kept[k].right * lateral;
        const glm::vec3 ab = kept[k + 1].position + kept[k + 1].right * lateral - a;
        const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
        const glm::vec3 off = a + ab * t - p;
        if (glm::length(off) >= nearest) continue;
        nearest = glm::length(off);
        const float h = glm::dot(off, at.up);
        best = {std::abs(h), glm::length(off - at.up * h)};
    }
    return best;
}

class RoadCrossSectionsFollow : public ::testing::TestWithParam<RoadCase> {};

TEST_P(RoadCrossSectionsFollow, ThePathWithFewerOfThem) {
    const RoadCase& c = GetParam();
    SplinePath path(c.points, false);
    if (!c.rolls.empty()) path.SetRolls(c.rolls);
    const std::vector<PathFrame> every = RoadCrossSections::Every(path, 0, path.length());
    const std::vector<PathFrame> kept = RoadCrossSections(kBarrierReach, kGroundReach).Kept(every);

    ASSERT_GE(kept.size(), 2u);
    EXPECT_EQ(kept.front().position, every.front().position);
    EXPECT_EQ(kept.back().position, every.back().position);
    EXPECT_LE(kept.size(), c.mostKept) << "of " << every.size();
    constexpr float kSlack = 1e-4f;
    for (size_t i = 0; i < every.size(); ++i) {
        for (float lateral : {0.0f, kBarrierReach, -kBarrierReach}) {
            const Deviation d = Off(kept, every[i], lateral);
            EXPECT_LE(d.height, RoadCrossSections::kHeightTolerance + kSlack) << "at " << i << ", lateral " << lateral;
            EXPECT_LE(d.side, RoadCrossSections::kSideTolerance + kSlack) << "at " << i << ", lateral " << lateral;
        }
        for (float lateral : {kGroundReach, -kGroundReach}) {
            const Deviation d = Off(kept, every[i], lateral);
            EXPECT_LE(std::hypot(d.height, d.side), RoadCrossSections::kFarTolerance + kSlack) << "at " << i;
        }
    }
}

// A straight needs a cross-section only every longest span; a bend keeps more the tighter it
// is, a hairpin nearly all; a crest and a dip keep the road on the path in height too.
INSTANTIATE_TEST_SUITE_P(
    Roads, RoadCrossSectionsFollow,
    ::testing::Values(RoadCase{"Straight", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}, {0, 0, 300}}, {}, 7},
                      RoadCase{"StraightClimb", {{0, 0, 0}, {0, 10, 100}, {0, 20, 200}, {0, 30, 300}}, {}, 7},
                      RoadCase{"WideBend", Arc(400, 60, 9), {}, 45},
                      RoadCase{"TightHairpin", Arc(30, 180, 9), {}, 33},
                      RoadCase{"CrestAndDip", {{0, 0, 0}, {0, 6, 80}, {0, 0, 160}, {0, -6, 240}, {0, 0, 320}}, {}, 70},
                      RoadCase{"BankedBend", Arc(200, 90, 7), {0, 8, 12, 12, 12, 8, 0}, 60}),
    [](const ::testing::TestParamInfo<RoadCase>& p) { return p.param.name; });

// A stretch's count of candidates, worked out without the path, is the number Every makes: a
// track decides from it whether the stretch has a middle line before any is made.
TEST(RoadCrossSections, CountEveryCandidateWithoutThePath) {
    const SplinePath path(Arc(400, 300, 24), false);
    const float length = path.length();
    for (float from = 0; from < length; from += 137.3f) {
        for (float span : {0.0f, 1.0f, RoadCrossSections::kSpacing, 2.999f, 400.0f}) {
            const float to = std::min(from + span, length);
            EXPECT_EQ(RoadCrossSections::EveryCount(from, to), RoadCrossSections::Every(path, from, to).size())
                << from << " to " << to;
        }
    }
}

}  // namespace
}  // namespace qv
