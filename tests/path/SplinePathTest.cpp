/*
 * Checks SplinePath as pure geometry, with no scene or game loop: a path is built from control
 * points, asked for points, directions, rotations or closest distances, and compared with answers
 * worked out by hand. The straight line and the circle of PathShapes.h have exact formulas to
 * compare with. The other paths cover corners, repeated points, vertical runs and too few points.
 * Lookups that name no end rule use the default one, which wraps round.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "PathShapes.h"
#include "engine/path/SplinePath.h"

namespace qv::test {
namespace {

using End = EndOfPathInstruction;

// A distance is never negative, so this is just an upper limit on the error. The point is printed
// because the distance alone does not tell which way it is off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance) << "actual (" << actual.x << ", " << actual.y
                                                                  << ", " << actual.z << ")";
}

TEST(SplinePath, UnevenlySpacedPointsOnALineAreWalkedByTrueDistance) {
    auto line = Line();
    EXPECT_NEAR(line->length(), 30.0f, 1e-3f);
    // Values inside each of the three spans and on their joins at 3 and 10. If each span simply
    // took a third of the length, distance 1.5 would land at x = 0.45.
    const float distances[] = {0, 1.5f, 3, 7.25f, 10, 19.9f, 30};
    for (float d : distances) {
        SCOPED_TRACE(d);
        ExpectNear(line->GetPointAtDistance(d, End::Stop), {d, 0, 0}, 2e-3f);
        ExpectNear(line->GetDirectionAtDistance(d, End::Stop), {1, 0, 0}, 1e-4f);
    }
}

TEST(SplinePath, PointsAndDirectionsAroundACircle) {
    constexpr float kRadius = 100;
    auto circle = Circle(kRadius, 64);
    const float length = circle->length();
    // A tolerance of a thousandth, about 0.63 on a length of 628.3, since the spline only comes
    // close to a true circle.
    EXPECT_NEAR(length, 2 * M_PI * kRadius, 0.001 * 2 * M_PI * kRadius);
    struct Case {
        float distance;
        float turns;  // where that lands, as a share of the way round
    };
    const Case cases[] = {{0, 0},
                          {length / 8, 0.125f},
                          {length / 4, 0.25f},
                          {length / 2, 0.5f},
                          {length * 0.7f, 0.7f},
                          {length - 1, 1 - 1 / length},
                          {length * 1.25f, 0.25f},  // wraps round
                          {-length / 4, 0.75f}};
    // The expected point is the angle's place on the circle and the direction is its derivative. A
    // quarter round gives (0, 0, 100) heading -x. The last two cases leave the range: 1.25 lengths
    // wraps to a quarter and -1/4 to three quarters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        const float a = 2 * static_cast<float>(M_PI) * c.turns;
        ExpectNear(circle->GetPointAtDistance(c.distance), {kRadius * std::cos(a), 0, kRadius * std::sin(a)}, 0.05f);
        ExpectNear(circle->GetDirectionAtDistance(c.distance), {-std::sin(a), 0, std::cos(a)}, 2e-3f);
    }
}

TEST(SplinePath, ClosedPathsComeBackToTheStartAndOpenOnesEndAtTheLastPoint) {
    const std::vector<glm::vec3> square = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    SplinePath open(square, false);
    SplinePath closed(square, true);
    EXPECT_GT(open.length(), 29.0f);
    // Closing adds the fourth side, about 10 long.
    EXPECT_GT(closed.length(), open.length() + 9.0f);
    // Measured without building the path, to the same bit.
    EXPECT_EQ(SplinePath::MeasureLength(square, false), open.length());
    EXPECT_EQ(SplinePath::MeasureLength(square, true), closed.length());
    // No points at all measure as 0.
    EXPECT_EQ(SplinePath::MeasureLength({}, true), 0.0f);
    // The straight lines between the points, which the path runs through, are never longer.
    EXPECT_FLOAT_EQ(SplinePath::ChordLength(square, false), 30.0f);
    // Three sides of 10 when open, and the side back to the start makes 40.
    EXPECT_FLOAT_EQ(SplinePath::ChordLength(square, true), 40.0f);
    // Strictly shorter here, because the curve bows away from the straight sides near the corners.
    EXPECT_LT(SplinePath::ChordLength(square, false), open.length());
    EXPECT_LT(SplinePath::ChordLength(square, true), closed.length());

    ExpectNear(open.GetPointAtDistance(0, End::Stop), square.front(), 1e-4f);
    // Stop keeps the full length at the end; a looping rule could take it back to the start.
    ExpectNear(open.GetPointAtDistance(open.length(), End::Stop), square.back(), 1e-3f);
    ExpectNear(closed.GetPointAtDistance(closed.length(), End::Stop), square.front(), 1e-3f);
    // No kink at the seam of a closed path.
    ExpectNear(closed.GetDirectionAtDistance(closed.length() - 1e-3f), closed.GetDirectionAtDistance(1e-3f), 5e-3f);
    // The open path leaves its end points along its first and last chords.
    ExpectNear(open.GetDirectionAtDistance(0), {1, 0, 0}, 0.05f);
    // The last side runs from (10, 0, 10) to (0, 0, 10), hence -x.
    ExpectNear(open.GetDirectionAtDistance(open.length(), End::Stop), {-1, 0, 0}, 0.05f);
}

// A path remembers where its last lookup landed, and so does a follower's cursor; lookups that
// jump back and forth, to the ends, onto repeated points (spans of no length) and past the ends
// answer to the bit as a path that never looked anything up, even from a cursor left far past
// the path's end by a longer one.
TEST(SplinePath, LookupsInAnyOrderAnswerAsAFreshPathDoes) {
    // The second and third points are the same, which makes a span of no length for lookups to
    // step over.
    const std::vector<glm::vec3> points = {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {20, 5, 10}, {0, 0, 30}, {-5, 0, 12}};
    const SplinePath walked(points, false);
    const float length = walked.length();
    // The order matters: small steps both ways, long jumps, both ends and beyond, and 10 twice in
    // a row, each starting from wherever the last one left off.
    const float distances[] = {3,          3.01f, 2.99f,         length * 0.9f, 0.5f, length, length + 4,
                               -1,         0,     length * 0.5f, 10,            10,   9.999f, length - 0.001f,
                               length / 3, 17.3f, 1e-4f};
    // About a million, far past the spans of six points, so the lookup has to bring the cursor
    // into range before using it.
    SplinePath::Cursor cursor{size_t{1} << 20};
    for (float d : distances) {
        SCOPED_TRACE(d);
        const SplinePath fresh(points, false);
        // Compared exactly: a remembered place may save time but must not change the answer.
        EXPECT_EQ(walked.GetPointAtDistance(d, End::Stop), fresh.GetPointAtDistance(d, End::Stop));
        EXPECT_EQ(walked.GetUpAtDistance(d, End::Stop), fresh.GetUpAtDistance(d, End::Stop));
        const SplinePath::Frame viaCursor = walked.GetFrameAtDistance(d, End::Stop, cursor);
        // Another new path, because the one above has already answered two lookups and remembers
        // them.
        const SplinePath::Frame plain = SplinePath(points, false).GetFrameAtDistance(d, End::Stop);
        EXPECT_EQ(viaCursor.point, plain.point);
        EXPECT_EQ(viaCursor.forward, plain.forward);
        EXPECT_EQ(viaCursor.up, plain.up);
    }
}

TEST(SplinePath, EndRulesMapDistancesPastTheEnds) {
    auto line = Line();  // 30 long
    struct Case {
        End end;
        float distance;
        float mapped;
    };
    const Case cases[] = {
        {End::Loop, 12, 12},    {End::Loop, 35, 5},      {End::Loop, 95, 5},     {End::Loop, -5, 25},
        {End::Reverse, 12, 12}, {End::Reverse, 35, 25},  {End::Reverse, 65, 5},  {End::Reverse, -5, 5},
        {End::Stop, 12, 12},    {End::Stop, 35, 30},     {End::Stop, -5, 0},
    };
    // On a length of 30, Loop takes off whole lengths: 95 - 3 * 30 = 5, and -5 + 30 = 25. Reverse
    // runs back and forth: 35 is 5 back from the end, so 25, and 65 is 5 into the second round
    // trip. Stop clamps to 0 and 30.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.end) << " at " << c.distance);
        EXPECT_NEAR(line->MapDistance(c.distance, c.end), c.mapped, 1e-3f);
        ExpectNear(line->GetPointAtDistance(c.distance, c.end), {c.mapped, 0, 0}, 3e-3f);
    }
}

TEST(SplinePath, RotationLooksAlongThePathWithItsUpTowardsTheSky) {
    const glm::vec3 slope = glm::normalize(glm::vec3(0, 1, 1));
    SplinePath ramp({{0, 0, 0}, {0, 10, 10}, {0, 20, 20}}, false);
    const glm::quat r = ramp.GetRotationAtDistance(5);
    ExpectNear(r * glm::vec3(0, 0, 1), slope, 1e-4f);
    // Up is the sky's direction made square to the path, so on a climb of 45 degrees it leans back
    // by 45.
    ExpectNear(r * glm::vec3(0, 1, 0), glm::normalize(glm::vec3(0, 1, -1)), 1e-4f);
    ExpectNear(r * glm::vec3(1, 0, 0), {1, 0, 0}, 1e-4f);

    // One roll for each control point, in degrees. All are equal, so the bank at distance 5 is 90
    // however rolls are blended between points.
    ramp.SetRolls({90, 90, 90});  // banked on its side: up turns to the left
    ExpectNear(ramp.GetRotationAtDistance(5) * glm::vec3(0, 1, 0), {-1, 0, 0}, 1e-4f);

    // Here forward and the sky's up are the same line, so up cannot be worked out from the sky and
    // another choice is needed.
    SplinePath shaft({{0, 0, 0}, {0, 10, 0}}, false);
    const glm::quat up = shaft.GetRotationAtDistance(5);
    ExpectNear(up * glm::vec3(0, 0, 1), {0, 1, 0}, 1e-4f);
    EXPECT_NEAR(glm::length(up), 1.0f, 1e-4f) << "straight up still gives a rotation";
}

TEST(SplinePath, ClosestDistanceAlongThePath) {
    auto line = Line();
    auto circle = Circle(100, 64);
    const float quarter = circle->length() / 4;
    struct Case {
        const SplinePath* path;
        glm::vec3 point;
        float distance;
        float tolerance;
    };
    // Points beside the path map to the nearest place on it, and points off the ends of the open
    // line to 0 or 30. The last one lies just before the seam of the circle, so the answer is
    // nearly the full length and not nearly 0.
    const Case cases[] = {
        {line.get(), {12, 0, 4}, 12, 1e-3f},
        {line.get(), {12, -3, -4}, 12, 1e-3f},
        {line.get(), {-8, 0, 1}, 0, 1e-3f},
        {line.get(), {40, 0, 0}, 30, 1e-3f},
        {circle.get(), {0, 0, 120}, quarter, 0.05f},
        {circle.get(), {-80, 5, 0}, 2 * quarter, 0.05f},
        {circle.get(), {0, 0, -95}, 3 * quarter, 0.05f},
        {circle.get(), {100.5f, 0, -0.01f}, circle->length() - 0.01f, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y << ", " << c.point.z);
        EXPECT_NEAR(c.path->GetClosestDistanceAlongPath(c.point), c.distance, c.tolerance);
    }
}

TEST(SplinePath, DegenerateControlPointsGiveFiniteAnswers) {
    // No points, one point, two equal points, and a repeated point inside a line.
    const std::vector<std::vector<glm::vec3>> inputs = {
        {}, {{4, 5, 6}}, {{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}};
    for (const auto& points : inputs) {
        for (bool closed : {false, true}) {
            SCOPED_TRACE(testing::Message() << points.size() << " points, closed " << closed);
            SplinePath path(points, closed);
            // The first three inputs have a length of 0, so distance 3 lies past their end and the
            // wrapping has to cope with a zero length.
            const glm::vec3 p = path.GetPointAtDistance(3);
            const glm::quat r = path.GetRotationAtDistance(3);
            EXPECT_TRUE(std::isfinite(path.length()));
            // One infinite or undefined part spoils the sum, so a single check covers all three.
            EXPECT_TRUE(std::isfinite(p.x + p.y + p.z));
            EXPECT_NEAR(glm::length(r), 1.0f, 1e-4f);
            EXPECT_TRUE(std::isfinite(path.GetClosestDistanceAlongPath({1, 2, 3})));
            if (points.size() == 1) ExpectNear(p, points[0], 0);
        }
    }
    SplinePath repeated({{0, 0, 0}, {0, 0, 5}, {0, 0, 5}, {0, 0, 10}}, false);
    EXPECT_NEAR(repeated.length(), 10.0f, 1e-3f);
    // Two past the repeated point at 5, so the lookup has to get over the empty span.
    ExpectNear(repeated.GetPointAtDistance(7), {0, 0, 7}, 1e-3f);
}

}  // namespace
}  // namespace qv::test
