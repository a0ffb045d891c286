#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Singleton.h"
#include "fx/PoolGroup.h"

namespace qv {

// Keeps ready-made copies of short-lived effect objects (skid marks) so a race reuses them
// instead of making and destroying objects. Copies are children of the pool, named after
// their template with "(Clone)", and free while inactive.
class ObjectsPooler : public SceneSingleton<ObjectsPooler> {
public:
    static constexpr std::string_view cloneSuffix = "(Clone)";

    std::vector<PoolGroup> poolGroups;
    // Every copy made, in the order made; it grows and never shrinks.
    std::vector<Weak<GameObject>> pooledObjectList;

    void Start() override;

    // A free copy of the template called `name`, placed and shown; null when none is free
    // and no entry of that name may grow.
    GameObject* InstantiatePooledObject(const std::string& name, glm::vec3 position, glm::quat rotation);
    // The same, hidden again after `time` seconds of game time.
    GameObject* InstantiateAndDeactivatePooledObject(const std::string& name, glm::vec3 position, glm::quat rotation,
                                                     float time);

private:
    GameObject* GetPooledObject(const std::string& name);
    GameObject* GrowPool(const std::string& name);
    GameObject* MakeCopy(const PoolEntry& entry);
    Routine DeactivateCo(Weak<GameObject> copy, float time);
};

}  // namespace qv
