#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace qv {

class Scene;

// A scene object: a name, a tag, an active flag, a Transform and the components it owns.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    Transform* const transform;

    // Makes an object in the scene being built, or else the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Marks the object and its children destroyed now (no more calls) and frees them at the end of the frame.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);
    // Moves a root object, and so its children, to the scene that survives scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first active object with that name (or path of names) in any loaded scene.
    static GameObject* Find(std::string_view path);

    explicit GameObject(std::string name, Scene* scene);
    ~GameObject() override;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    // Engine: makes the children still to be made (Transform::MakeChildrenLater) of this object
    // and of every object under it that will show with it; the object is not showing yet.
    void MakeChildrenForShow();
    Scene* scene() const { return scene_; }
    bool CompareTag(std::string_view t) const { return tag == t; }

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return transform;
        }
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* t = As<T>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_) {
            if (c->IsDestroyed()) continue;
            if (T* t = As<T>(c.get())) out.push_back(t);
        }
        return out;
    }

    // This object's, else the nearest ancestor's.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (Transform* t = transform; t; t = t->parent()) {
            GameObject* go = t->gameObject;
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* c = go->GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // This object's and its descendants', depth first.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(transform, includeInactive, out);
        return out;
    }

    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The component as a T, or null: a flag test for the engine kinds, else a dynamic_cast.
    template <class T>
    static T* As(Component* c) {
        if constexpr (ComponentKindOf<T>::value != 0) {
            return c->HasKind(ComponentKindOf<T>::value) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }

    // Engine: the hierarchy above this object changed (parent, scene or active flags).
    void OnHierarchyChanged();
    void RefreshComponents();
    void FreeDestroyedComponents();

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void MarkTreeDestroyed();

    template <class T>
    static void CollectInChildren(Transform* t, bool includeInactive, std::vector<T*>& out) {
        GameObject* go = t->gameObject;
        if (!includeInactive && !go->activeInHierarchy()) return;
        for (const auto& c : go->components_) {
            if (c->IsDestroyed()) continue;
            if (T* typed = As<T>(c.get())) out.push_back(typed);
        }
        for (Transform* child : t->children()) CollectInChildren<T>(child, includeInactive, out);
    }

    bool activeSelf_ = true;
    Scene* scene_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject ? gameObject->GetComponent<T>() : nullptr;
}

}  // namespace qv
