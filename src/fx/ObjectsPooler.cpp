#include "fx/ObjectsPooler.h"

#include "engine/core/Log.h"

namespace qv {

// Every copy is made here, at the scene's start, so a race normally makes no objects. The list
// starts empty; a copy grown by a request before this frame stays in it.
void ObjectsPooler::Start() {
    for (const PoolGroup& group : poolGroups) {
        for (const PoolEntry& entry : group.entries) {
            for (int i = 0; i < entry.pooledAmount; ++i) {
                if (GameObject* copy = MakeCopy(entry)) copy->SetActive(false);
            }
        }
    }
}

GameObject* ObjectsPooler::InstantiatePooledObject(const std::string& name, glm::vec3 position, glm::quat rotation) {
    GameObject* copy = GetPooledObject(name);
    if (!copy) return nullptr;
    copy->transform->SetPosition(position);
    copy->transform->SetRotation(rotation);
    copy->SetActive(true);
    return copy;
}

GameObject* ObjectsPooler::InstantiateAndDeactivatePooledObject(const std::string& name, glm::vec3 position,
                                                                glm::quat rotation, float time) {
    GameObject* copy = InstantiatePooledObject(name, position, rotation);
    if (copy) StartRoutine(DeactivateCo(copy, time));
    return copy;
}

// The earliest made free copy wins, so copies made at start are reused before grown ones.
GameObject* ObjectsPooler::GetPooledObject(const std::string& name) {
    const std::string wanted = name + std::string(cloneSuffix);
    for (const Weak<GameObject>& entry : pooledObjectList) {
        GameObject* copy = entry.Get();
        if (copy && !copy->activeInHierarchy() && copy->name == wanted) return copy;
    }
    return GrowPool(name);
}

// Another entry may hold a template of the same name that may grow, so a refusal goes on.
GameObject* ObjectsPooler::GrowPool(const std::string& name) {
    for (const PoolGroup& group : poolGroups) {
        for (const PoolEntry& entry : group.entries) {
            if (!entry.obj || entry.obj->name != name || !entry.willGrow) continue;
            if (GameObject* copy = MakeCopy(entry)) return copy;
        }
    }
    return nullptr;
}

GameObject* ObjectsPooler::MakeCopy(const PoolEntry& entry) {
    if (!entry.obj) return nullptr;
    if (!entry.makeCopy) {
        Log::Error("the pool template '" + entry.obj->name + "' has no way to make a copy; none is made");
        return nullptr;
    }
    GameObject* copy = entry.makeCopy(transform());
    if (!copy) return nullptr;
    copy->name = entry.obj->name + std::string(cloneSuffix);
    if (copy->transform->parent() != transform()) copy->transform->SetParent(transform(), false);
    pooledObjectList.push_back(copy);
    return copy;
}

// Not tied to the copy's later use: a copy freed early and taken again still goes at this time.
Routine ObjectsPooler::DeactivateCo(Weak<GameObject> copy, float time) {
    co_await Seconds(time);
    if (GameObject* go = copy.Get()) go->SetActive(false);
}

}  // namespace qv
