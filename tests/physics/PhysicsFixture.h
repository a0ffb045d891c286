#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace qv::test {

// Notes every trigger call as "receiver<other", where both are object names.
class TriggerLog : public Behaviour {
public:
    explicit TriggerLog(std::vector<std::string>* log) : log_(log) {}
    void OnTriggerEnter(Collider& other) override { log_->push_back(gameObject->name + "<" + other.gameObject->name); }

private:
    std::vector<std::string>* log_;
};

// An empty loaded scene, a physics world stepped at the trigger-contact point of each frame,
// and a log of trigger calls. Objects made in a test go live at once.
class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() {
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        h.loop().AddHook(FrameHook::TriggerContacts, [this] { physics.Step(); });
    }

    // A static trigger box that logs what enters it.
    GameObject* Gate(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(2)) {
        GameObject* go = GameObject::Create(name);
        go->transform->localPosition = position;
        go->AddComponent<BoxCollider>(glm::vec3(0), size)->isTrigger = true;
        go->AddComponent<TriggerLog>(&log);
        return go;
    }

    // A kinematic body with a solid box that logs what it enters.
    GameObject* Car(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject* go = GameObject::Create(name);
        go->transform->localPosition = position;
        go->AddComponent<Rigidbody>()->isKinematic = true;
        go->AddComponent<BoxCollider>(glm::vec3(0), size);
        go->AddComponent<TriggerLog>(&log);
        return go;
    }

    std::vector<std::string> log;
    Harness h;
    PhysicsWorld physics;
};

using Calls = std::vector<std::string>;

}  // namespace qv::test
