/*
 * Pins down the rotation conventions and parent-child arithmetic of Transform. Angles are in
 * degrees, forward is +Z when unturned, a positive yaw turns it toward +X and a positive pitch
 * turns it down. Poses are compared with a small tolerance, or exactly where a stored value must
 * come back unchanged.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"

namespace qv::test {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, EulerAnglesRoundTripAndTurnTheAxesAsExpected) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 forward;
    };
    // In the last row x is cos 30 * sin 45 = 0.612, y is -sin 30 = -0.5 and z is cos 30 * cos 45 =
    // 0.612. The 10 degrees of roll leave forward alone, so only the round trip checks them.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}},
        {{0, 90, 0}, {1, 0, 0}},
        {{0, 270, 0}, {-1, 0, 0}},
        {{90, 0, 0}, {0, -1, 0}},
        {{30, 45, 10}, glm::vec3(0.612372f, -0.5f, 0.612372f)},
    };
    Harness h;
    GameObject* go = GameObject::Create("t");
    for (const Case& c : cases) {
        go->transform->SetLocalEulerAngles(c.euler);
        ExpectNear(go->transform->forward(), c.forward);
        ExpectNear(Transform::QuatToEuler(go->transform->localRotation), c.euler, 1e-2f);
    }
}

// Setting the angles it already has costs nothing, but angles set again after the rotation was
// written some other way must turn it back, and the angles read back must be the ones set.
TEST(Transform, AnglesSetAgainAfterTheRotationWasWrittenDirectlyTurnItBack) {
    Harness h;
    Transform* t = GameObject::Create("t")->transform;
    const glm::vec3 angles{10, 370, -20};
    t->SetLocalEulerAngles(angles);
    const glm::quat set = t->localRotation;
    t->SetLocalEulerAngles(angles);
    EXPECT_EQ(t->localRotation, set);
    // This write bypasses the setter, so the setter cannot decide to skip work by comparing angles
    // alone.
    t->localRotation = Transform::EulerToQuat({0, 45, 0});
    ExpectNear(t->localEulerAngles(), {0, 45, 0}, 1e-3f);
    t->SetLocalEulerAngles(angles);
    EXPECT_EQ(t->localRotation, set);
    // Angles come back wrapped into one turn: 370 - 360 = 10 and -20 + 360 = 340.
    EXPECT_EQ(t->localEulerAngles(), glm::vec3(10, 10, 340));
}

TEST(Transform, ChildrenFollowTheirParentAndKeepTheirWorldPoseWhenReparented) {
    Harness h;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent->transform);
    parent->transform->localPosition = {10, 0, 0};
    parent->transform->SetLocalEulerAngles({0, 90, 0});
    child->transform->localPosition = {0, 0, 2};
    // The quarter yaw turns (0, 0, 2) into (2, 0, 0), and then the parent's (10, 0, 0) is added.
    ExpectNear(child->transform->position(), {12, 0, 0});
    ExpectNear(child->transform->InverseTransformPoint({12, 0, 0}), {0, 0, 0});

    child->transform->SetParent(nullptr);
    ExpectNear(child->transform->position(), {12, 0, 0});
    ExpectNear(child->transform->forward(), {1, 0, 0});
}

// The second target lies along the world's vertical, where a cross product with up is zero and
// gives no sideways direction; only forward is checked there.
TEST(Transform, LookAtTurnsForwardToTheTargetWithTheWorldUp) {
    Harness h;
    GameObject* go = GameObject::Create("eye");
    go->transform->localPosition = {0, 5, 0};
    go->transform->LookAt({0, 5, -10});
    ExpectNear(go->transform->forward(), {0, 0, -1});
    ExpectNear(go->transform->up(), {0, 1, 0});
    go->transform->LookAt({0, 0, 0});  // straight down still gives a valid turn
    ExpectNear(go->transform->forward(), {0, -1, 0});
}

}  // namespace
}  // namespace qv::test
