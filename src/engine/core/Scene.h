#pragma once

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
};

}  // namespace qv
