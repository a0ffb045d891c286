#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "fx/ObjectsPooler.h"

namespace qv::test {

// An empty loaded scene with a pool and an inactive template named "Mark" that the pool
// copies with a plain factory.
class PoolFixture : public ::testing::Test {
protected:
    PoolFixture() {
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        templateGo = GameObject::Create("Mark");
        templateGo->SetActive(false);
    }

    // A pool of the template; its copies are made on its first frame, the next one.
    ObjectsPooler& MakePool(int pooledAmount, bool willGrow) {
        pool = GameObject::Create("Pool")->AddComponent<ObjectsPooler>();
        pool->poolGroups = {PoolGroup{"Marks", {Entry(pooledAmount, willGrow)}}};
        return *pool;
    }

    PoolEntry Entry(int pooledAmount, bool willGrow) {
        return PoolEntry{templateGo, pooledAmount, willGrow,
                         [](Transform* parent) { return GameObject::Create("copy", parent); }};
    }

    GameObject* Take(const std::string& name = "Mark", float time = 1.0f) {
        return pool->InstantiateAndDeactivatePooledObject(name, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0), time);
    }

    Harness h;
    GameObject* templateGo = nullptr;
    ObjectsPooler* pool = nullptr;
};

}  // namespace qv::test
