/*
 * Owns a scene's objects and derives from them the lists that a frame walks. Destroyed objects
 * stay in objects_ until FreeDestroyed runs, so lookups and list building skip them. Changes to
 * the set of objects set a dirty flag, and the next call to Behaviours rebuilds the base list. The
 * updater lists are filtered from that list and rebuilt only when it or their filter has changed.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace qv {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

// Defined here because destroying the unique_ptrs needs the complete GameObject, which the header
// only forward-declares.
Scene::~Scene() = default;

GameObject* Scene::CreateObject(std::string name) {
    auto go = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    objects_.push_back(std::move(go));
    behavioursDirty_ = true;
    return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_) {
        if (!go->IsDestroyed() && !go->transform->parent()) roots.push_back(go.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "Car/Wheel" slash is 3, so the root is "Car" and the rest "Wheel"; without a slash the
    // whole path is the root name.
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& go : objects_) {
        if (go->IsDestroyed() || go->transform->parent() || go->name != rootName) continue;
        if (slash == std::string_view::npos) return go.get();
        // A root that lacks the child does not end the search, since a later root may share its
        // name.
        if (Transform* t = go->transform->Find(path.substr(slash + 1))) return t->gameObject;
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    objects_.push_back(std::move(object));
    behavioursDirty_ = true;
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [object](const auto& p) { return p.get() == object; });
    // Ownership passes to the caller; an object that this scene does not hold gives null and
    // changes nothing.
    if (it == objects_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    objects_.erase(it);
    behavioursDirty_ = true;
    return owned;
}

const std::vector<Behaviour*>& Scene::Behaviours() {
    if (!behavioursDirty_) return behaviours_;
    behaviours_.clear();
    for (const auto& go : objects_) {
        if (go->IsDestroyed()) continue;
        for (const auto& c : go->components()) {
            if (auto* b = GameObject::As<Behaviour>(c.get()); b && !b->IsDestroyed()) behaviours_.push_back(b);
        }
    }
    behavioursDirty_ = false;
    // A count, unlike the flag cleared above, lets each updater list find out for itself that it
    // is out of date.
    ++behavioursMade_;
    return behaviours_;
}

const std::vector<Behaviour*>& Scene::Updaters(bool visualOnlyToo) {
    return Refresh(updaters_, &Behaviour::takesUpdate, visualOnlyToo);
}

const std::vector<Behaviour*>& Scene::LateUpdaters(bool visualOnlyToo) {
    return Refresh(lateUpdaters_, &Behaviour::takesLateUpdate, visualOnlyToo);
}

const std::vector<Behaviour*>& Scene::Refresh(Takers& takers, bool (Behaviour::*takes)() const, bool visualOnlyToo) {
    // Must come before the comparison, since it may rebuild the list and raise behavioursMade_.
    const std::vector<Behaviour*>& all = Behaviours();
    if (takers.behavioursMade == behavioursMade_ && takers.walkChanges == Behaviour::walkChanges() &&
        takers.visualOnlyToo == visualOnlyToo) {
        return takers.list;
    }
    takers.list.clear();
    for (Behaviour* b : all) {
        if ((b->*takes)() && (visualOnlyToo || !b->visualOnly())) takers.list.push_back(b);
    }
    takers.behavioursMade = behavioursMade_;
    takers.walkChanges = Behaviour::walkChanges();
    takers.visualOnlyToo = visualOnlyToo;
    return takers.list;
}

void Scene::FreeDestroyed() {
    if (!needsFree_) return;
    // Cleared first, so a mark made during the freeing survives for the next call.
    needsFree_ = false;
    std::unordered_set<Transform*> leaving;
    for (const auto& go : objects_) {
        if (go->IsDestroyed()) leaving.insert(go->transform);
    }
    // Has to precede the erase, which frees the objects these transforms belong to.
    Transform::DetachAll(leaving);
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& go) { return go->IsDestroyed(); });
    for (const auto& go : objects_) go->FreeDestroyedComponents();
    behavioursDirty_ = true;
}

void Scene::DestroyAll() {
    for (GameObject* root : GetRootGameObjects()) GameObject::Destroy(root);
    FreeDestroyed();
}

}  // namespace qv
