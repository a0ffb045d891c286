#pragma once

#include <cstdint>

#include "engine/core/Object.h"

namespace qv {

class GameObject;
class Transform;

// The engine kinds that the layout, the physics and GetComponent look for many times a frame.
// A component carries the flags of the kinds it is (a Slider is a Selectable too), so those
// loops test a bit instead of running a dynamic_cast.
enum ComponentKind : uint32_t {
    kKindRectTransform = 1u << 0,
    kKindCanvas = 1u << 1,
    kKindGraphic = 1u << 2,
    kKindSelectable = 1u << 3,
    kKindSlider = 1u << 4,
    kKindFadeGroup = 1u << 5,
    kKindRectMask = 1u << 6,
    kKindRigidbody = 1u << 7,
    kKindCollider = 1u << 8,
    kKindBehaviour = 1u << 9,
};

// The kind flag of a class that has one; a class specialises this right after its definition.
template <class T>
struct ComponentKindOf {
    static constexpr uint32_t value = 0;
};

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
    bool HasKind(uint32_t kind) const { return (kinds_ & kind) != 0; }

    // Re-reads the object's state and calls the hooks that changed. Called by the engine.
    void RefreshLive();
    // Called by the engine when the component or its object is destroyed.
    void DestroyNow();

protected:
    void AddKind(uint32_t kind) { kinds_ |= kind; }

    virtual void OnComponentAwake() {}
    virtual void OnComponentLive() {}
    virtual void OnComponentDead() {}
    virtual void OnComponentDestroy() {}

private:
    uint32_t kinds_ = 0;
    bool enabled_ = true;
    bool live_ = false;
    bool awake_ = false;
};

}  // namespace qv
