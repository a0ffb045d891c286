/*
 * Owns two scenes, one kept for the world's whole life and one replaced by each load, and runs the
 * frame steps over their behaviours, persistent scene first. RequestLoad only notes a build index;
 * the swap waits for LoadPendingScene, which FinishFrame calls after freeing destroyed objects, so
 * no update walk loses its scene halfway. A load builds all objects before waking them.
 */
#include "engine/core/World.h"

#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace qv {

World::World() {
    if (current_) Log::Error("a second World was made while one is running");
    current_ = this;
    Time::Reset();
    persistent_ = std::make_unique<Scene>(-1, "DontDestroyOnLoad");
    persistent_->SetLoaded(true);
}

World::~World() {
    // Both scenes and current_ are still in place here, so code that runs during the destruction
    // can reach the world.
    if (active_) active_->DestroyAll();
    persistent_->DestroyAll();
    active_.reset();
    persistent_.reset();
    if (current_ == this) current_ = nullptr;
    // Every object is gone, so no instance may outlive them, not even one set by hand.
    Singletons::ResetAll();
}

Scene& World::CreationScene() {
    if (building_) return *building_;
    if (active_) return *active_;
    // Before the first load there is no other scene to take new objects.
    return *persistent_;
}

void World::RegisterScene(int buildIndex, std::string name, SceneBuilder build) {
    registry_[buildIndex] = SceneEntry{buildIndex, std::move(name), std::move(build)};
}

const SceneEntry* World::FindScene(int buildIndex) const {
    auto it = registry_.find(buildIndex);
    return it == registry_.end() ? nullptr : &it->second;
}

const SceneEntry* World::FindScene(std::string_view name) const {
    for (const auto& [index, entry] : registry_) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool World::RequestLoad(int buildIndex) {
    if (!FindScene(buildIndex)) {
        Log::Error("there is no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    // A later request in the same frame replaces an earlier one.
    pendingLoad_ = buildIndex;
    return true;
}

template <class F, class L>
void World::ForEachLiveBehaviour(F&& f, L&& listOf) {
    for (Scene* scene : {persistent_.get(), active_.get()}) {
        if (!scene) continue;
        const std::vector<Behaviour*>& list = listOf(*scene);
        // Behaviours added during the walk wait for the next walk; the list itself stays put.
        const size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            Behaviour* b = list[i];
            // An earlier call in this walk may have switched off or destroyed this behaviour.
            if (b->isLive() && !b->IsDestroyed()) f(b);
        }
    }
}

void World::RunStarts() {
    // Most frames no behaviour is waiting for its Start; one that comes alive during the walk
    // sets the flag again for the next frame.
    if (!startsPending_) return;
    // Cleared before the walk; clearing it afterwards would lose a flag raised by a Start.
    startsPending_ = false;
    ForEachLiveBehaviour(
        [](Behaviour* b) {
            if (!b->started()) b->CallStart();
        },
        [](Scene& scene) -> const std::vector<Behaviour*>& { return scene.Behaviours(); });
}

void World::RunUpdates() {
    const bool all = picturesMade_;
    ForEachLiveBehaviour(
        [all](Behaviour* b) {
            // One that came alive after this frame's RunStarts waits for its Start before it is
            // updated.
            if (b->started() && (all || !b->visualOnly())) b->Update();
        },
        [all](Scene& scene) -> const std::vector<Behaviour*>& { return scene.Updaters(all); });
}

void World::RunLateUpdates() {
    const bool all = picturesMade_;
    ForEachLiveBehaviour(
        [all](Behaviour* b) {
            if (b->started() && (all || !b->visualOnly())) b->LateUpdate();
        },
        [all](Scene& scene) -> const std::vector<Behaviour*>& { return scene.LateUpdaters(all); });
}

void World::FinishFrame() {
    persistent_->FreeDestroyed();
    if (active_) active_->FreeDestroyed();
    if (pendingLoad_) LoadPendingScene();
}

void World::LoadPendingScene() {
    if (!pendingLoad_) return;
    const SceneEntry* entry = FindScene(*pendingLoad_);
    // Cleared before the build, so a load requested by the builder or an Awake is kept for the
    // next FinishFrame.
    pendingLoad_.reset();
    if (!entry) return;
    if (active_) {
        active_->DestroyAll();
        active_.reset();
    }
    active_ = std::make_unique<Scene>(entry->buildIndex, entry->name);
    building_ = active_.get();
    entry->build(*active_);
    building_ = nullptr;
    active_->SetLoaded(true);

    // Awake and OnEnable in creation order, each object after its parents.
    std::vector<GameObject*> order;
    // Copied, because waking an object may create others and change objects() during the walk.
    for (const auto& go : active_->objects()) order.push_back(go.get());
    std::unordered_set<GameObject*> done;
    auto visit = [&done](auto&& self, GameObject* go) -> void {
        // If a child was made before its parent, the child's turn wakes the parent first, and the
        // parent's own turn then ends here.
        if (!done.insert(go).second) return;
        if (Transform* p = go->transform->parent()) self(self, p->gameObject);
        go->RefreshComponents();
    };
    for (GameObject* go : order) {
        if (!go->IsDestroyed()) visit(visit, go);
    }
    // Raised last, so listeners find the scene's objects already awake.
    sceneLoaded_.Raise(*active_);
}

}  // namespace qv
