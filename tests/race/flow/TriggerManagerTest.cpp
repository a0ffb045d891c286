/*
 * Checks that one call on the trigger manager explodes the armed trucks below it and shakes the
 * camera, and that each activation arms a truck afresh. The constructor only registers the scene;
 * its objects are created when Load runs, so a test that needs other trucks changes armedTrucks
 * first. An exploded truck remembers it, so a second trigger finds nothing to do.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "race/flow/CameraShake.h"
#include "race/flow/RaceManager.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"

namespace qv::test {
namespace {

// A track with a race manager and its camera shake, and a trigger manager whose children are
// trucks: armed or not, and one that is inactive when the manager starts.
class TriggerManagerTest : public ::testing::Test {
protected:
    TriggerManagerTest() {
        h.world().RegisterScene(0, "Track", [this](Scene&) {
            cam = GameObject::Create("Camera")->transform;
            auto* rm = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
            rm->cameraShake = GameObject::Create("Shake")->AddComponent<CameraShake>();
            rm->cameraShake->camTransform = cam;
            GameObject* managerGo = GameObject::Create("TriggerManager");
            manager = managerGo->AddComponent<TriggerManager>();
            for (bool armed : armedTrucks) trucks.push_back(Truck(managerGo, armed));
            // This extra truck is armed but left out of the trucks list, so comparing that list
            // with the manager's shows whether inactive children were skipped.
            Truck(managerGo, true)->gameObject->SetActive(false);
        });
    }

    TruckExplode* Truck(GameObject* parent, bool armed) {
        GameObject* go = GameObject::Create("Truck", parent->transform);
        auto* truck = go->AddComponent<TruckExplode>();
        truck->truckT = GameObject::Create("Model", go->transform)->transform;
        truck->anim = go->AddComponent<Animator>();
        truck->triggerActive = armed;
        return truck;
    }

    void Load() { h.LoadNow(0); }

    // The unarmed truck in the middle lets one trigger show both outcomes.
    std::vector<bool> armedTrucks{true, false, true};
    Harness h;
    Transform* cam = nullptr;
    TriggerManager* manager = nullptr;
    std::vector<TruckExplode*> trucks;
};

TEST_F(TriggerManagerTest, PowerPlayExplodesEachArmedTruckOnceAndShakesTheCamera) {
    Load();
    ASSERT_EQ(TriggerManager::instance, manager);
    // Compares order as well as content: the manager must list the trucks in the order they were
    // created.
    EXPECT_EQ(manager->truckExplodes, trucks) << "the inactive truck is not collected";
    for (TruckExplode* t : trucks) {
        EXPECT_FALSE(t->explode);
        EXPECT_FALSE(t->anim->enabled());
    }
    manager->OnTriggerExplode();
    EXPECT_NE(cam->localPosition, glm::vec3(0));
    for (TruckExplode* t : trucks) {
        EXPECT_EQ(t->explode, t->triggerActive);
        EXPECT_EQ(t->anim->enabled(), t->triggerActive);
    }
    h.Seconds(1.05);
    EXPECT_EQ(cam->localPosition, glm::vec3(0));
    manager->OnTriggerExplode();
    // A shake moves the camera within the call that starts it, so a camera still at rest here
    // means that none was started.
    EXPECT_EQ(cam->localPosition, glm::vec3(0)) << "no truck explodes twice";
}

TEST_F(TriggerManagerTest, WithNoArmedTruckOrNoTruckPowerPlayDoesNothing) {
    for (const std::vector<bool>& armed : {std::vector<bool>{false, false}, std::vector<bool>{}}) {
        armedTrucks = armed;
        // Load appends to this list, and the old entries point into the scene being replaced.
        trucks.clear();
        Load();
        manager->OnTriggerExplode();
        EXPECT_EQ(cam->localPosition, glm::vec3(0));
        for (TruckExplode* t : trucks) EXPECT_FALSE(t->explode);
    }
}

TEST_F(TriggerManagerTest, EachActivationReArmsTheTruckAndDrawsItsMirroringWithEvenOdds) {
    armedTrucks = {true};
    Load();
    TruckExplode& truck = *trucks[0];
    int mirrored = 0;
    for (int i = 0; i < 200; ++i) {
        // Exploding first gives the reactivation a set flag and a running animator to reset.
        truck.Explode();
        truck.gameObject->SetActive(false);
        truck.gameObject->SetActive(true);
        EXPECT_FALSE(truck.explode);
        EXPECT_FALSE(truck.anim->enabled());
        const glm::vec3 s = truck.truckT->localScale;
        // The size is fixed and only the sign of x varies; a negative x is the mirrored truck.
        EXPECT_EQ(std::abs(s.x), 0.01f);
        EXPECT_EQ(s.y, 0.01f);
        EXPECT_EQ(s.z, 0.01f);
        mirrored += s.x < 0 ? 1 : 0;
    }
    // An even draw gives about 100 of 200 with a standard deviation near 7, so these limits lie
    // more than five deviations away and chance alone practically never breaks them.
    EXPECT_GT(mirrored, 60);
    EXPECT_LT(mirrored, 140);
}

}  // namespace
}  // namespace qv::test
