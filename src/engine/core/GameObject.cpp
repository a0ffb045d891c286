/*
 * Keeps a tree of objects, their components and their owning scenes in step as objects are made,
 * switched on or off, moved and destroyed. Activation and moves first change the flag or the
 * owning scene, then walk the tree, parents before children, so that components re-read their
 * state and run their hooks. Destruction only marks objects and components and tells the scene
 * that there is something to free.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace qv {

namespace {

template <class F>
void ForTree(GameObject* root, F&& f) {
    f(root);
    // Children may change while we walk them, so take them by index. Children still to be made
    // have nothing to be told yet.
    const std::vector<Transform*>& children = root->transform->childrenSoFar();
    for (size_t i = 0; i < children.size(); ++i) ForTree(children[i]->gameObject, f);
}

}  // namespace

GameObject::GameObject(std::string objectName, Scene* scene)
    : name(std::move(objectName)), transform(new Transform()), scene_(scene) {
    transform->gameObject = this;
    // The list owns the Transform, while the `transform` member is a plain pointer to it. It skips
    // Attach, so no hook runs here.
    components_.emplace_back(transform);
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene& scene = parent ? *parent->gameObject->scene() : World::current()->CreationScene();
    GameObject* go = scene.CreateObject(std::move(name));
    if (parent) go->transform->SetParent(parent, false);
    return go;
}

bool GameObject::activeInHierarchy() const {
    if (IsDestroyed() || !activeSelf_) return false;
    const Transform* p = transform->parent();
    return !p || p->gameObject->activeInHierarchy();
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value || IsDestroyed()) return;
    const Transform* parent = transform->parent();
    // Children still to be made must exist before the flag flips, because the walk below visits
    // only those made so far. Under an inactive parent they wait: if B is switched on beneath an
    // inactive A, B's children are made when A is switched on.
    if (value && (!parent || parent->gameObject->activeInHierarchy())) MakeChildrenForShow();
    activeSelf_ = value;
    ForTree(this, [](GameObject* go) { go->RefreshComponents(); });
}

void GameObject::MakeChildrenForShow() {
    if (!Transform::AnyChildrenLater()) return;
    transform->MakeChildrenNow();
    for (size_t i = 0; i < transform->childCount(); ++i) {
        GameObject* child = transform->GetChild(i)->gameObject;
        if (child->activeSelf_) child->MakeChildrenForShow();
    }
}

void GameObject::RefreshComponents() {
    // By index, since a hook may add a component and move the vector.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshLive();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject = this;
    // Listed before RefreshLive, so a hook that runs there can already find the component on its
    // object.
    components_.push_back(std::move(component));
    if (scene_) scene_->MarkDirty();
    raw->RefreshLive();
}

void GameObject::OnHierarchyChanged() {
    Scene* target = transform->parent() ? transform->parent()->gameObject->scene() : scene_;
    if (target && target != scene_) {
        ForTree(this, [target](GameObject* go) {
            target->Adopt(go->scene_->Release(go));
            go->scene_ = target;
        });
    }
    // A second walk, so that hooks run only once the whole tree has changed scene.
    ForTree(this, [](GameObject* go) { go->RefreshComponents(); });
}

void GameObject::MarkTreeDestroyed() {
    ForTree(this, [](GameObject* go) {
        // Comes before ForTree reads the children, so pending ones are dropped instead of made.
        go->transform->DropLaterChildren();
        // Leaves only this object's step; the walk still goes on to its children.
        if (go->IsDestroyed()) return;
        for (size_t i = 0; i < go->components_.size(); ++i) go->components_[i]->DestroyNow();
        go->MarkDestroyed();
        if (go->scene_) {
            go->scene_->MarkNeedsFree();
            go->scene_->MarkDirty();
        }
    });
}

void GameObject::Destroy(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    object->MarkTreeDestroyed();
}

void GameObject::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (auto* t = dynamic_cast<Transform*>(component)) {
        // An object cannot go on without its Transform, so destroying that destroys the whole tree
        // under it.
        Destroy(t->gameObject);
        return;
    }
    component->DestroyNow();
    if (Scene* s = component->gameObject->scene()) {
        s->MarkNeedsFree();
        s->MarkDirty();
    }
}

void GameObject::FreeDestroyedComponents() {
    std::erase_if(components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
}

void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object;
    while (root->transform->parent()) root = root->transform->parent()->gameObject;
    Scene& persistent = World::current()->persistentScene();
    if (root->scene_ == &persistent) return;
    ForTree(root, [&persistent](GameObject* go) {
        persistent.Adopt(go->scene_->Release(go));
        go->scene_ = &persistent;
    });
    ForTree(root, [](GameObject* go) { go->RefreshComponents(); });
}

GameObject* GameObject::Find(std::string_view path) {
    World* world = World::current();
    // The persistent scene comes first, so its active "Car" wins over one in the active scene.
    for (Scene* scene : {&world->persistentScene(), world->activeScene()}) {
        if (!scene) continue;
        if (path.find('/') != std::string_view::npos) {
            GameObject* go = scene->Find(path);
            if (go && go->activeInHierarchy()) return go;
            continue;
        }
        for (const auto& go : scene->objects()) {
            if (go->name == path && go->activeInHierarchy()) return go.get();
        }
    }
    return nullptr;
}

}  // namespace qv
