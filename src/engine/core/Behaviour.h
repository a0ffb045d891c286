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
    virtual void Update() {}
    virtual void LateUpdate() {}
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
    void SetVisualOnly(bool visualOnly) { visualOnly_ = visualOnly; }
    bool visualOnly() const { return visualOnly_; }
    // Engine: runs Start once.
    void CallStart();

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
};

template <>
struct ComponentKindOf<Behaviour> {
    static constexpr uint32_t value = kKindBehaviour;
};

}  // namespace qv
