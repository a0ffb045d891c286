/*
 * Runs the trigger contact code frame by frame and compares what listeners heard with what the
 * arrangement of colliders should cause. Each entry in the shared log reads "listener<other", and
 * the log grows until a test clears it, so the expected sizes are running totals. Tests change
 * transforms, colliders, parents or active flags between frames, then run frames so that a physics
 * step can see the new state. The parameterised suite at the end checks the overlap geometry
 * itself, one pair of shapes at a time.
 */
#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"
#include "engine/core/Transform.h"

namespace qv::test {
namespace {

using TriggerContact = PhysicsFixture;

TEST_F(TriggerContact, EntersOnceOnBothSidesWhileTheOverlapLasts) {
    Gate("gate", {0, 0, 0});
    GameObject* car = Car("car", {0, 0, -10});
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    car->transform->localPosition = {0, 0, 0.5f};
    h.Frames(1);
    // Calls go pair by pair, the side that went live first speaking first.
    EXPECT_EQ(log, (Calls{"gate<car", "car<gate"}));
    // Thirty moves of 0.01 take z from 0.5 to 0.8. The log must stay at two entries, because an
    // overlap is reported when it begins and not on each step it lasts.
    for (int i = 0; i < 30; ++i) {
        car->transform->localPosition.z += 0.01f;  // still inside
        h.Frames(1);
    }
    EXPECT_EQ(log.size(), 2u);
    // The frame run at z = 10 matters: a step has to see the pair apart before the return can
    // count as a new overlap and add two more entries.
    car->transform->localPosition = {0, 0, 10};
    h.Frames(1);
    car->transform->localPosition = {0, 0, 0};
    h.Frames(1);
    EXPECT_EQ(log.size(), 4u) << "leaving and coming back is a new overlap";
}

TEST_F(TriggerContact, ADisabledColliderTakesNoPartAndEntersAgainWhenEnabled) {
    Gate("gate", {0, 0, 0});
    GameObject* car = Car("car", {0, 0, 0});
    auto* box = car->GetComponent<BoxCollider>();
    h.Frames(1);
    box->SetEnabled(false);
    h.Frames(5);
    EXPECT_EQ(log.size(), 2u);
    box->SetEnabled(true);
    h.Frames(5);
    EXPECT_EQ(log.size(), 4u);
    // Off and on again between two steps still counts as coming back.
    box->SetEnabled(false);
    box->SetEnabled(true);
    h.Frames(1);
    // Three rounds of two calls: the first overlap, the return after five disabled frames, and the
    // off-and-on between two steps.
    EXPECT_EQ(log, (Calls{"gate<car", "car<gate", "gate<car", "car<gate", "gate<car", "car<gate"}));
}

TEST_F(TriggerContact, AnInactiveObjectTakesNoPartAndEntersAgainWhenActivated) {
    GameObject* track = GameObject::Create("track");
    GameObject* gate = Gate("gate", {0, 0, 0});
    // The gate is switched off and on only through its parent, so this also covers activity
    // inherited from the hierarchy.
    gate->transform->SetParent(track->transform);
    GameObject* car = Car("car", {0, 0, -10});
    track->SetActive(false);
    car->transform->localPosition = {0, 0, 0};
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    track->SetActive(true);
    h.Frames(3);
    // The gate was created first, yet the car speaks first here: activating the track made the
    // gate go live again, later than the car.
    EXPECT_EQ(log, (Calls{"car<gate", "gate<car"}));
    car->SetActive(false);
    h.Frames(1);
    car->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(log.size(), 4u);
}

// The collider sits two levels below the Rigidbody. Its own object and the body's object each hear
// the gate, while the object between them hears nothing. The gate has no body, so it speaks once,
// and the other it is given is the hitbox, not the root.
TEST_F(TriggerContact, ReachesTheCollidersObjectAndTheObjectHoldingItsBody) {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Rigidbody>()->isKinematic = true;
    root->AddComponent<TriggerLog>(&log);
    GameObject* body = GameObject::Create("body", root->transform);
    GameObject* hitbox = GameObject::Create("hitbox", body->transform);
    hitbox->AddComponent<BoxCollider>()->isTrigger = true;
    hitbox->AddComponent<TriggerLog>(&log);
    body->AddComponent<TriggerLog>(&log);  // in between: neither the collider's nor the body's
    Gate("gate", {0, 0, 0});
    h.Frames(1);
    EXPECT_EQ(log, (Calls{"hitbox<gate", "root<gate", "gate<hitbox"}));
}

TEST_F(TriggerContact, DisabledBehavioursStillHearTheirObjectsTriggers) {
    GameObject* gate = Gate("gate", {0, 0, 0});
    // Only the listener is disabled here; the gate's collider stays enabled, so the overlap still
    // happens and must still be logged.
    gate->GetComponent<TriggerLog>()->SetEnabled(false);
    Car("car", {0, 0, 0});
    h.Frames(1);
    EXPECT_EQ(log, (Calls{"gate<car", "car<gate"}));
}

// Three groups stand 30 units apart so that they cannot mix: two triggers without a body, two
// colliders sharing one body, and a solid body inside a solid wall. Each overlaps but fails one
// condition for a report, which needs a trigger on at least one side and a body that the other
// side does not share.
TEST_F(TriggerContact, CollidersWithoutADifferentBodyOrATriggerNeverReport) {
    Gate("gateA", {0, 0, 0});
    Gate("gateB", {0.5f, 0, 0});  // two static triggers overlapping
    GameObject* car = Car("car", {30, 0, 0});
    GameObject* nose = GameObject::Create("nose", car->transform);
    nose->AddComponent<BoxCollider>()->isTrigger = true;  // same body as the car's own box
    GameObject* wall = GameObject::Create("wall");
    wall->transform->localPosition = {0, 0, 30};
    wall->AddComponent<BoxCollider>();  // solid and static
    wall->AddComponent<TriggerLog>(&log);
    Car("truck", {0, 0, 30});  // a solid body in a solid wall
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    // The pairs must not be counted as overlaps either, so this catches a pair that is tracked but
    // merely kept silent.
    EXPECT_EQ(physics.overlapCount(), 0u);
}

TEST_F(TriggerContact, BodyMembershipFollowsTheHierarchy) {
    Gate("gate", {0, 0, 0});
    GameObject* loose = GameObject::Create("loose");
    loose->AddComponent<BoxCollider>();  // solid and static: meets the static gate silently
    loose->AddComponent<TriggerLog>(&log);
    h.Frames(2);
    EXPECT_TRUE(log.empty());

    GameObject* carrier = GameObject::Create("carrier");
    carrier->AddComponent<Rigidbody>()->isKinematic = true;
    carrier->AddComponent<TriggerLog>(&log);
    // Nothing moves: gaining a body through the new parent is enough to make the existing overlap
    // reportable. The carrier hears it as well, because it holds the body.
    loose->transform->SetParent(carrier->transform);
    h.Frames(1);
    EXPECT_EQ(log, (Calls{"gate<loose", "loose<gate", "carrier<gate"}));

    log.clear();
    loose->transform->SetParent(nullptr);
    // This frame lets a step see the collider without a body, which ends the old contact. The log
    // was cleared before it, so the final check also proves that detaching reports nothing.
    h.Frames(1);
    loose->AddComponent<Rigidbody>()->isKinematic = true;
    h.Frames(1);
    // The body now sits on the collider's own object, so that object is told once and the former
    // carrier is not told at all.
    EXPECT_EQ(log, (Calls{"gate<loose", "loose<gate"}));
}

TEST_F(TriggerContact, AStaticTriggerMovedByItsTransformIsMetWhereItNowIs) {
    GameObject* gate = Gate("gate", {0, 0, 0});
    Car("car", {100, 0, 0});
    h.Frames(2);
    EXPECT_TRUE(log.empty());
    gate->transform->localPosition = {100, 0, 0.5f};
    h.Frames(1);
    EXPECT_EQ(log, (Calls{"gate<car", "car<gate"}));
    // The transform stays at z = 0.5 while the box itself goes to 0.5 - 50 = -49.5, so a check
    // that watched only the transform would miss the move.
    gate->GetComponent<BoxCollider>()->center = {0, 0, -50};  // moved away by its own centre
    h.Frames(1);
    gate->GetComponent<BoxCollider>()->center = {0, 0, 0};
    h.Frames(1);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TriggerContact, VeryLargeCollidersMeetWhatTheyCover) {
    // Far bigger than a grid cell: kept apart from the grid and offered to every query.
    GameObject* zone = Gate("zone", {0, 0, 0}, {4000, 20, 4000});
    // A zone with sides of 4000 round the origin reaches 2000 each way, so the car at 1500 and
    // -1500 is inside it, though far from its centre.
    Car("car", {1500, 0, -1500});
    h.Frames(1);
    EXPECT_EQ(log, (Calls{"zone<car", "car<zone"}));

    log.clear();
    GameObject::Destroy(zone);
    Gate("gate", {300, 0, 300});
    // Sides of 1000 reach 500 each way and so cover both the gate at 300 and the small car at
    // -400. Those two are 700 apart in x and do not meet each other.
    GameObject* sweep = Car("sweep", {0, 0, 0}, {1000, 4, 1000});
    // Without this the sweep and the small car would be two solid colliders, and their pair would
    // stay silent.
    sweep->GetComponent<BoxCollider>()->isTrigger = true;
    Car("small", {-400, 0, 400});
    h.Frames(1);
    // Sorting leaves the order in which the two pairs are found out of the test.
    std::sort(log.begin(), log.end());
    EXPECT_EQ(log, (Calls{"gate<sweep", "small<sweep", "sweep<gate", "sweep<small"}));
}

TEST_F(TriggerContact, ChangingTheCellSizeKeepsEveryContact) {
    Gate("gate", {0, 0, 0});
    GameObject* car = Car("car", {0, 0, 10});
    h.Frames(1);
    // The size changes while the car is still away, so the contact must be found with the new
    // cells. The second change, to 200, comes while the contact lasts and must neither lose it nor
    // report it again.
    physics.SetCellSize(1.5f);
    car->transform->localPosition = {0, 0, 0.5f};
    h.Frames(1);
    EXPECT_EQ(log.size(), 2u);
    physics.SetCellSize(200);
    h.Frames(1);
    EXPECT_EQ(log.size(), 2u) << "the overlap is not new";
}

TEST(TriggerContactWorld, APhysicsWorldMadeLateTakesInWhatIsAlreadyLive) {
    // Declared before the harness and so destroyed after it, which keeps the pointer given to
    // TriggerLog valid for as long as the harness lives.
    std::vector<std::string> log;
    Harness h;
    h.world().RegisterScene(0, "Test", [&log](Scene&) {
        GameObject* gate = GameObject::Create("gate");
        gate->AddComponent<BoxCollider>()->isTrigger = true;
        GameObject* car = GameObject::Create("car");
        car->AddComponent<Rigidbody>()->isKinematic = true;
        car->AddComponent<SphereCollider>();
        car->AddComponent<TriggerLog>(&log);
    });
    h.LoadNow(0);
    // Built only after the scene is loaded, so both colliders and the body are live before there
    // is a world to register with.
    PhysicsWorld physics;
    h.loop().AddHook(FrameHook::TriggerContacts, [&physics] { physics.Step(); });
    h.Frames(1);
    EXPECT_EQ(physics.colliderCount(), 2u);
    EXPECT_EQ(physics.bodyCount(), 1u);
    // Only the car has a listener, so the one overlap gives one entry.
    EXPECT_EQ(log, (Calls{"car<gate"}));
}

// Switches its own object off when something enters it.
class SwitchOffOnEnter : public Behaviour {
public:
    void OnTriggerEnter(Collider&) override { gameObject->SetActive(false); }
};

// Destroys whatever enters it.
class DestroyOnEnter : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { Destroy(other.gameObject); }
};

// The car goes live first and so gets the first call of the first pair. Switching it off there
// must cancel gateA's half of that pair and the whole pair with gateB, although all three overlap
// in the same frame.
TEST_F(TriggerContact, CallbacksMaySwitchOffOrDestroyObjectsMidStep) {
    GameObject* car = Car("car", {0, 0, 0});
    car->AddComponent<SwitchOffOnEnter>();
    Gate("gateA", {0, 0, 0.2f});
    Gate("gateB", {0, 0, -0.2f});
    h.Frames(1);
    // The car went off at its first call: nothing more is said to or about it.
    EXPECT_EQ(log, (Calls{"car<gateA"}));

    log.clear();
    // At x = 50 this group is clear of the gates left over from the first half.
    GameObject* crusher = Gate("crusher", {50, 0, 0});
    crusher->AddComponent<DestroyOnEnter>();
    Weak<GameObject> victim = Car("victim", {50, 0, 0});
    Gate("later", {50, 0, 0.5f});
    h.Frames(2);
    EXPECT_EQ(log, (Calls{"crusher<victim"}));
    EXPECT_FALSE(victim);
    // Neither the destroyed victim nor the switched-off car is counted.
    EXPECT_EQ(physics.colliderCount(), 4u);  // gateA, gateB, crusher, later
}

// Before turning and scaling, the mover reaches 0.5 from its centre along each axis and the gate
// reaches 1 from the origin. Two such shapes in line on one axis therefore touch at a distance of
// exactly 1.5.
struct ShapeCase {
    const char* name;
    bool sphere;             // the moving collider; a unit box otherwise
    glm::vec3 position;      // of the moving collider
    glm::vec3 eulerDegrees;  // of the moving collider
    glm::vec3 scale;
    bool gateIsSphere;       // a static trigger at the origin: sphere of radius 1 or box of size 2
    bool overlaps;
};

// GoogleTest finds this by overload and prints the case's name in a failure instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class TriggerShapes : public PhysicsFixture, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(TriggerShapes, OverlapDecidesTheEnter) {
    const ShapeCase& c = GetParam();
    GameObject* gate = GameObject::Create("gate");
    if (c.gateIsSphere) {
        gate->AddComponent<SphereCollider>(glm::vec3(0), 1.0f)->isTrigger = true;
    } else {
        gate->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(2))->isTrigger = true;
    }
    GameObject* mover = GameObject::Create("mover");
    mover->transform->localPosition = c.position;
    mover->transform->SetLocalEulerAngles(c.eulerDegrees);
    mover->transform->localScale = c.scale;
    mover->AddComponent<Rigidbody>()->isKinematic = true;
    // Against a box, a sphere is judged by the box's nearest point. At (1.4, 1.4) the edge at (1,
    // 1) is 0.4 * 1.414 = 0.57 away, outside the radius of 0.5; at (1.3, 1.3) it is 0.42 away and
    // inside.
    if (c.sphere) {
        mover->AddComponent<SphereCollider>(glm::vec3(0), 0.5f);
    } else {
        mover->AddComponent<BoxCollider>(glm::vec3(0), glm::vec3(1));
    }
    mover->AddComponent<TriggerLog>(&log);
    h.Frames(1);
    // The gate carries no listener, so an overlap gives exactly one entry.
    EXPECT_EQ(log.size(), c.overlaps ? 1u : 0u);
}

constexpr glm::vec3 kNoTurn{0};
constexpr glm::vec3 kOne{1};

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerShapes,
    ::testing::Values(
        ShapeCase{"BoxInBox", false, {0.5f, 0, 0}, kNoTurn, kOne, false, true},
        ShapeCase{"BoxBesideBox", false, {1.6f, 0, 0}, kNoTurn, kOne, false, false},
        ShapeCase{"BoxTouchingBoxFace", false, {1.5f, 0, 0}, kNoTurn, kOne, false, true},
        // Turned 45 degrees by the gate's corner: the boxes round them overlap, the boxes do not.
        ShapeCase{"TurnedBoxByCornerApart", false, {1.6f, 0, 1.6f}, {0, 45, 0}, kOne, false, false},
        ShapeCase{"TurnedBoxReachingIn", false, {1.65f, 0, 0}, {0, 45, 0}, kOne, false, true},
        ShapeCase{"ScaledBoxReachingIn", false, {2.4f, 0, 0}, kNoTurn, {3, 1, 1}, false, true},
        ShapeCase{"SphereInBox", true, {0, 1.2f, 0}, kNoTurn, kOne, false, true},
        ShapeCase{"SphereOffBoxCorner", true, {1.4f, 1.4f, 0}, kNoTurn, kOne, false, false},
        ShapeCase{"SphereOnBoxEdge", true, {1.3f, 1.3f, 0}, kNoTurn, kOne, false, true},
        ShapeCase{"ScaledSphereReachingBox", true, {2.2f, 0, 0}, kNoTurn, {3, 1, 1}, false, true},
        ShapeCase{"SphereNearSphere", true, {1.4f, 0, 0}, kNoTurn, kOne, true, true},
        ShapeCase{"SphereApartFromSphere", true, {1.1f, 1.1f, 0}, kNoTurn, kOne, true, false},
        ShapeCase{"BoxCornerOutsideSphere", false, {1.3f, 1.3f, 0}, kNoTurn, kOne, true, false},
        ShapeCase{"BoxFaceInsideSphere", false, {1.4f, 0, 0}, kNoTurn, kOne, true, true},
        ShapeCase{"TurnedBoxCornerIntoSphere", false, {1.6f, 0, 0}, {0, 45, 0}, kOne, true, true}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace qv::test
