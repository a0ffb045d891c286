#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class Behaviour;
class GameObject;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

// The objects of one loaded scene, in creation order. The scene owns them.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }

    GameObject* CreateObject(std::string name);
    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    // An object by name or path of names from a root, active or not.
    GameObject* Find(std::string_view path) const;

    // Engine.
    void SetLoaded(bool value) { loaded_ = value; }
    void Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject* object);
    void MarkDirty() { behavioursDirty_ = true; }
    void MarkNeedsFree() { needsFree_ = true; }
    // The behaviours of the scene's objects in creation order; refreshed when objects change.
    const std::vector<Behaviour*>& Behaviours();
    // Of those, the ones whose class has an Update (a LateUpdate) of its own, as far as is
    // known, leaving out the visual-only ones unless asked: the frame's walks skip the rest
    // without touching them.
    const std::vector<Behaviour*>& Updaters(bool visualOnlyToo);
    const std::vector<Behaviour*>& LateUpdaters(bool visualOnlyToo);
    void FreeDestroyed();
    void DestroyAll();

private:
    int buildIndex_;
    std::string name_;
    bool loaded_ = false;
    bool behavioursDirty_ = true;
    bool needsFree_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    uint64_t behavioursMade_ = 0;  // how many times behaviours_ was made
    // Made from behaviours_ as it stood at its making of that number, after that many changes
    // of the behaviours' walks.
    struct Takers {
        std::vector<Behaviour*> list;
        uint64_t behavioursMade = 0;
        uint64_t walkChanges = 0;
        bool visualOnlyToo = false;
    };
    Takers updaters_;
    Takers lateUpdaters_;
    const std::vector<Behaviour*>& Refresh(Takers& takers, bool (Behaviour::*takes)() const, bool visualOnlyToo);
};

}  // namespace qv
