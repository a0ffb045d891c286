#pragma once

#include "engine/core/Object.h"

namespace qv {

class GameObject;
class Transform;

// Something attached to a GameObject. It is "live" while it is enabled and its object is
// active in a loaded scene; subclasses hear about the changes through the three hooks.
class Component : public Object {
public:
    GameObject* gameObject = nullptr;  // set before any hook runs

    Transform* transform() const;
    // The first component of that kind on the same object (defined with GameObject).
    template <class T>
    T* GetComponent() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isLive() const { return live_; }
    bool isAwake() const { return awake_; }

    // Re-reads the object's state and calls the hooks that changed. Called by the engine.
    void RefreshLive();
    // Called by the engine when the component or its object is destroyed.
    void DestroyNow();

protected:
    virtual void OnComponentAwake() {}
    virtual void OnComponentLive() {}
    virtual void OnComponentDead() {}
    virtual void OnComponentDestroy() {}

private:
    bool enabled_ = true;
    bool live_ = false;
    bool awake_ = false;
};

}  // namespace qv
