#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace qv {

class Collider;

// A component with game logic. The engine calls Awake and OnEnable when it first becomes
// live, OnEnable on each later activation, Start once before its first Update, OnDisable
// on deactivation (which also stops its routines) and OnDestroy when it is destroyed.
class Behaviour : public Component {
public:
    Behaviour() { AddKind(kKindBehaviour); }
    ~Behaviour() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions do nothing, and a behaviour that runs one is left out of that walk of
    // the frame from then on; an override therefore never calls them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}

    // Runs the routine at once up to its first wait. Refused while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    bool started() const { return started_; }
    // A behaviour that only changes how things look (a spin, a bob, facing the camera) and that
    // nothing else reads: its Update and LateUpdate are skipped while no picture is made.
    // Start and its routines still run.
    void SetVisualOnly(bool visualOnly);
    bool visualOnly() const { return visualOnly_; }
    // Engine: runs Start once.
    void CallStart();
    // Engine: whether the class has an Update (a LateUpdate) of its own, as far as is known:
    // true until the base version has run once.
    bool takesUpdate() const { return takesUpdate_; }
    bool takesLateUpdate() const { return takesLateUpdate_; }
    // Engine: how many times any behaviour was found to have no call of its own or became (or
    // stopped being) visual only, so that lists of those the frame calls know when to be made again.
    static uint64_t walkChanges() { return walkChanges_; }

protected:
    static void Destroy(GameObject* object) { GameObject::Destroy(object); }
    static void Destroy(Component* component) { GameObject::Destroy(component); }
    static void DontDestroyOnLoad(GameObject* object) { GameObject::DontDestroyOnLoad(object); }

    void OnComponentAwake() override { Awake(); }
    void OnComponentLive() final;  // notes a pending Start, then OnEnable
    void OnComponentDead() override;
    void OnComponentDestroy() override;

private:
    bool started_ = false;
    bool visualOnly_ = false;
    bool takesUpdate_ = true;
    bool takesLateUpdate_ = true;
    static inline uint64_t walkChanges_ = 0;
};

template <>
struct ComponentKindOf<Behaviour> {
    static constexpr uint32_t value = kKindBehaviour;
};

}  // namespace qv
