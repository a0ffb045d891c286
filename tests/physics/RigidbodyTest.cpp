/*
 * Checks how rigid bodies move under gravity, contact, friction and forces, one physics step for
 * each frame the harness runs. Tests create objects straight in the loaded scene, run frames or
 * seconds, and read back the body's velocity and the transform's world position. Expected values
 * come from school formulas, with tolerances where stepping in frames differs from the smooth
 * motion. Results are in game time, so the time scale counts as well.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qv::test {
namespace {

// Written out here and not read from the physics world, so a change of gravity there makes these
// tests fail.
constexpr float kG = 9.81f;

using Rigidbodies = PhysicsFixture;

TEST_F(Rigidbodies, KinematicHoldsItsPlaceAndSwitchingToSimulatedLetsItFall) {
    // A loose part under a turned parent, as the pieces of a wrecked body are.
    GameObject* wreck = GameObject::Create("wreck");
    wreck->transform->localPosition = {10, 3, 0};
    // A turn of 90 degrees about z takes the parent's y to world -x.
    wreck->transform->SetLocalEulerAngles({0, 0, 90});
    GameObject* part = GameObject::Create("part", wreck->transform);
    part->transform->localPosition = {0, 2, 0};  // two up the parent's turned y: at (8, 3, 0)
    auto* body = part->AddComponent<Rigidbody>();
    body->isKinematic = true;
    part->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(0.5f));
    const glm::vec3 start = part->transform->position();
    h.Seconds(1);
    // Compared exactly: a kinematic body must not creep at all, even while its parent is turned.
    EXPECT_EQ(part->transform->position(), start);

    body->isKinematic = false;
    h.Seconds(0.5);
    // 9.81 * 0.5 = 4.905 downwards.
    EXPECT_NEAR(body->velocity.y, -kG * 0.5f, 1e-3f);
    // Under the turned parent, a fall applied along local y would show up as movement in x.
    EXPECT_NEAR(part->transform->position().x, start.x, 1e-4f) << "gravity is world down";
    // Half a second of free fall is about 1.23, so a limit of 1 leaves room for the stepping.
    EXPECT_LT(part->transform->position().y, start.y - 1.0f);

    // Switched back in mid-fall, while the body still has speed, and that speed must no longer
    // move it.
    body->isKinematic = true;
    const glm::vec3 held = part->transform->position();
    h.Seconds(0.5);
    EXPECT_EQ(part->transform->position(), held);
}

// One drop of a body. restY is where its origin ends up: the height of what holds it plus half the
// shape's height, so 2 + 0.5 on the slab and 0 for a body without a collider.
struct RestCase {
    const char* name;
    int shape;  // 0 box of size 1, 1 sphere of radius 0.5, 2 no collider
    float groundHeight;
    bool platform;           // a 10 x 1 x 10 static box with its top at y = 2
    bool platformIsTrigger;  // triggers hold nothing up
    float restY;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }

class BodyComesToRest : public PhysicsFixture, public ::testing::WithParamInterface<RestCase> {};

TEST_P(BodyComesToRest, FallsBouncesALittleAndSettles) {
    const RestCase& c = GetParam();
    physics.groundHeight = c.groundHeight;
    if (c.platform) {
        GameObject* slab = GameObject::Create("slab");
        // Centred at 1.5 and 1 high, which puts the top at 2.
        slab->transform->localPosition = {0, 1.5f, 0};
        slab->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(10, 1, 10))->isTrigger = c.platformIsTrigger;
    }
    GameObject* crate = GameObject::Create("crate");
    crate->transform->localPosition = {0, 6, 0};
    auto* body = crate->AddComponent<Rigidbody>();
    // Shape 2 gets neither collider, so the origin itself meets the ground.
    if (c.shape == 0) crate->AddComponent<BoxCollider>();
    if (c.shape == 1) crate->AddComponent<SphereCollider>();

    bool landed = false, bounced = false;
    // Five seconds at 60 frames each, checked frame by frame so that sinking in for a moment is
    // caught even if it is put right later.
    for (int frame = 0; frame < 300; ++frame) {
        h.Frames(1);
        const float y = crate->transform->position().y;
        EXPECT_GE(y, c.restY - 1e-3f) << "never sinks into what holds it";
        if (y < c.restY + 1e-3f) landed = true;
        // Counts only after the first landing; otherwise the fall from 6 would already pass as a
        // bounce.
        if (landed && y > c.restY + 0.05f) bounced = true;
    }
    EXPECT_TRUE(bounced);
    EXPECT_NEAR(crate->transform->position().y, c.restY, 1e-3f);
    EXPECT_LT(glm::length(body->velocity), 1e-3f);
    const glm::vec3 rest = crate->transform->position();
    // Two more seconds show that the body has really settled and does not creep or jitter.
    h.Seconds(2);
    EXPECT_NEAR(glm::distance(crate->transform->position(), rest), 0.0f, 1e-4f) << "stays still";
}

// The function at the end names each test after its case. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BodyComesToRest,
    ::testing::Values(RestCase{"BoxOnGround", 0, 0, false, false, 0.5f},
                      RestCase{"SphereOnRaisedGround", 1, 2, false, false, 2.5f},
                      RestCase{"OriginOnGround", 2, 0, false, false, 0.0f},
                      RestCase{"BoxOnStaticSlab", 0, 0, true, false, 2.5f},
                      RestCase{"SphereOnStaticSlab", 1, 0, true, false, 2.5f},
                      RestCase{"BoxThroughTriggerSlab", 0, 0, true, true, 0.5f}),
    [](const ::testing::TestParamInfo<RestCase>& param) { return std::string(param.param.name); });

TEST_F(Rigidbodies, FrictionStopsASlidingBodyAboutWhereCoulombSays) {
    GameObject* crate = GameObject::Create("crate");
    // Starts at its resting height, so there is no fall or bounce to disturb the slide.
    crate->transform->localPosition = {0, 0.5f, 0};
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    body->velocity = {6, 0, 0};
    h.Seconds(3);
    // Exactly zero: friction brings the body to a full stop, not to an ever slower crawl.
    EXPECT_EQ(body->velocity, glm::vec3(0));
    // Speed squared over twice the braking: with a friction of 0.5 that would be 36 / 9.81, about
    // 3.67. The 15 percent below allows for braking in steps.
    const float expected = 6.0f * 6.0f / (2 * physics.friction * kG);
    EXPECT_NEAR(crate->transform->position().x, expected, 0.15f * expected);
    EXPECT_NEAR(crate->transform->position().y, 0.5f, 1e-3f);
}

TEST_F(Rigidbodies, GameTimeDrivesTheFall) {
    for (float scale : {1.0f, 0.1f, 0.0f}) {
        SCOPED_TRACE(scale);
        GameObject* crate = GameObject::Create("crate");
        // High enough that a fall of about 5 in the second never reaches the ground.
        crate->transform->localPosition = {0, 100, 0};
        auto* body = crate->AddComponent<Rigidbody>();
        Time::timeScale = scale;
        h.Seconds(1);
        // The harness runs a full second of frames in each case, so a tenth of game time gives a
        // tenth of the speed, 0.981.
        EXPECT_NEAR(body->velocity.y, -kG * scale, 1e-3f);
        if (scale == 0) {
            EXPECT_EQ(crate->transform->position().y, 100.0f);
        }
        GameObject::Destroy(crate);
    }
    // Static, so it is put back for the tests that follow.
    Time::timeScale = 1;
}

struct ForceCase {
    ForceMode mode;
    glm::vec3 force;
    glm::vec3 velocityAfterOneFrame;
};

TEST_F(Rigidbodies, ForcesChangeVelocityByTheirMode) {
    // With a mass of 2, an impulse of 4 gives a speed of 2, while a velocity change of 4 ignores
    // the mass and gives 4.
    const ForceCase cases[] = {
        {ForceMode::Impulse, {0, 0, 4}, {0, 0, 2}},
        {ForceMode::VelocityChange, {0, 0, 4}, {0, 0, 4}},
        {ForceMode::Force, {0, 0, 120}, {0, 0, 1}},  // 120 N on 2 kg over 1/60 s
    };
    for (const ForceCase& c : cases) {
        GameObject* go = GameObject::Create("puck");
        go->transform->localPosition = {0, 50, 0};
        auto* body = go->AddComponent<Rigidbody>();
        // One frame of gravity would add about 0.16 downwards, far more than the tolerance.
        body->useGravity = false;
        body->mass = 2;
        body->AddForce(c.force, c.mode);
        h.Frames(1);
        EXPECT_NEAR(glm::distance(body->velocity, c.velocityAfterOneFrame), 0.0f, 1e-4f) << int(c.mode);
        GameObject::Destroy(go);
    }
}

}  // namespace
}  // namespace qv::test
