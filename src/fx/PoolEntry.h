#pragma once

#include <functional>

namespace qv {

class GameObject;
class Transform;

// One template of the pool: the inactive scene object it copies, how many copies to make at
// start and whether more may be made when all are in use. The engine cannot clone an object,
// so the scene builder that made the template also gives the way to build another like it:
// makeCopy builds a fresh copy under `parent` and returns it (the pool names it).
struct PoolEntry {
    GameObject* obj = nullptr;
    int pooledAmount = 0;
    bool willGrow = false;
    std::function<GameObject*(Transform* parent)> makeCopy;
};

}  // namespace qv
