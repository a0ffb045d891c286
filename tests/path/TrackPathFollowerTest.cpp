/*
 * Runs TrackPathFollower components in a real game loop: the fixture loads an empty scene with one
 * track, a test adds followers, and the harness advances frames. Each frame a follower adds speed
 * times game time to its distance and places its object at the matching point of the track, turned
 * along it. The distance can also be written from outside, and the next frame picks it up.
 */
#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "PathShapes.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/path/TrackPath.h"
#include "engine/path/TrackPathFollower.h"

namespace qv::test {
namespace {

using End = EndOfPathInstruction;

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance) << "actual (" << actual.x << ", " << actual.y
                                                                  << ", " << actual.z << ")";
}

// A loaded empty scene with one track path; followers are added by the tests.
class Follower : public ::testing::Test {
protected:
    Follower() {
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        // Made after the load, so that the track lives in the loaded scene. The track's object
        // owns the component; the fixture only points to it.
        track = GameObject::Create("track")->AddComponent<TrackPath>(Line());
    }

    TrackPathFollower* Add(float speed, End end = End::Loop, Transform* parent = nullptr) {
        auto* f = GameObject::Create("car", parent)->AddComponent<TrackPathFollower>();
        // The fields are set before any frame runs, so the follower's first update already uses
        // them.
        f->trackPath = track;
        f->speed = speed;
        f->endOfPathInstruction = end;
        return f;
    }

    Harness h;
    TrackPath* track = nullptr;
};

TEST_F(Follower, DistanceGrowsBySpeedTimesGameTime) {
    struct Case {
        float timeScale;
        bool hasPath;
        float distanceAfterOneSecond;
    };
    const Case cases[] = {{1, true, 12}, {0.1f, true, 1.2f}, {0, true, 0}, {1, false, 0}};
    // At speed 12, one second gives 12 at full time scale, 1.2 at a tenth and 0 when time stands
    // still. Without a path the distance does not grow either.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << (c.hasPath ? "" : ", no path"));
        TrackPathFollower* f = Add(12);
        if (!c.hasPath) f->trackPath = nullptr;
        Time::timeScale = c.timeScale;
        h.Seconds(1);
        EXPECT_NEAR(f->distanceTravelled, c.distanceAfterOneSecond, 1e-3f);
        // Taken out so that followers of earlier cases do not run along with the next one.
        GameObject::Destroy(f->gameObject);
    }
    // The time scale is static and would carry over into later tests.
    Time::timeScale = 1;
}

TEST_F(Follower, PlacesAndTurnsItsObjectAtThePathPoint) {
    track->path = Circle(100, 64);
    // With speed 0, only the distance written below decides the place.
    TrackPathFollower* f = Add(0);
    f->distanceTravelled = track->length() / 4;  // a quarter of the way round: (0, 0, 100) heading -x
    h.Frames(1);
    ExpectNear(f->transform()->position(), {0, 0, 100}, 0.05f);
    ExpectNear(f->transform()->forward(), {-1, 0, 0}, 2e-3f);
    ExpectNear(f->transform()->up(), {0, 1, 0}, 1e-4f);

    // Written distances are taken up the next frame, as a respawn ahead does.
    f->distanceTravelled += track->length() / 4;
    h.Frames(1);
    // Half way round by now, opposite the start at (100, 0, 0).
    ExpectNear(f->transform()->position(), {-100, 0, 0}, 0.05f);
}

TEST_F(Follower, PlacementIsInWorldSpaceWhateverTheParentsAre) {
    GameObject* rig = GameObject::Create("rig");
    // The rig is moved and turned, so a placement written as a local one would end up elsewhere.
    rig->transform->localPosition = {5, 7, 9};
    rig->transform->SetLocalEulerAngles({0, 30, 10});
    // A mirrored track: the line runs along -x, from (50, 0, 0).
    track->transform()->localPosition = {50, 0, 0};
    track->transform()->localScale = {-1, 1, 1};
    TrackPathFollower* f = Add(10, End::Loop, rig->transform);
    // Ten along the line in the track's own space; mirrored and shifted, that is 50 - 10 = 40.
    h.Seconds(1);
    ExpectNear(f->transform()->position(), {40, 0, 0}, 1e-3f);
    ExpectNear(f->transform()->forward(), {-1, 0, 0}, 1e-4f);
    ExpectNear(f->transform()->up(), {0, 1, 0}, 1e-4f);
    // Right cross up gives forward for a proper turn, so the product is 1. Taking the track's
    // mirroring into the rotation would give -1.
    EXPECT_NEAR(glm::dot(glm::cross(f->transform()->right(), f->transform()->up()), f->transform()->forward()), 1.0f,
                1e-4f)
        << "a turn, not a reflection";
}

TEST_F(Follower, EndRulesDecideWhereItGoesPastTheEnd) {
    struct Case {
        End end;
        float x;  // after 4 seconds at 10 a second on the 30-long line
    };
    // After 40 on a length of 30: Loop is 10 into the second lap, Reverse has come 10 back from
    // the end, and Stop stays at 30.
    const Case cases[] = {{End::Loop, 10}, {End::Reverse, 20}, {End::Stop, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.end));
        TrackPathFollower* f = Add(10, c.end);
        h.Seconds(4);
        EXPECT_NEAR(f->distanceTravelled, 40.0f, 1e-3f) << "the distance itself is never wrapped";
        ExpectNear(f->transform()->position(), {c.x, 0, 0}, 3e-3f);
        // Holds for Reverse too: on the way back the object still faces along the path, not the
        // way it moves.
        ExpectNear(f->transform()->forward(), {1, 0, 0}, 1e-4f);
        GameObject::Destroy(f->gameObject);
    }
}

}  // namespace
}  // namespace qv::test
