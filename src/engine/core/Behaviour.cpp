/*
 * Turns the component hooks into the calls game code overrides, and ties routines to the behaviour
 * that started them. The routines are held by the current World under this pointer, so they must
 * be stopped before the behaviour goes away.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace qv {

Behaviour::~Behaviour() {
    // A behaviour freed without being destroyed first (its scene going) leaves no routine behind.
    StopAllRoutines();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's state counts here: a disabled behaviour on an active object can still
    // start a routine.
    if (IsDestroyed() || !gameObject || !gameObject->activeInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object '" + (gameObject ? gameObject->name : "") + "'");
        return {};
    }
    return World::current()->routines().Start(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (World* w = World::current()) w->routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    if (World* w = World::current()) w->routines().StopAllOf(this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    World* w = World::current();
    return w && w->routines().IsRunning(handle);
}

void Behaviour::Update() {
    // Getting here means the class has no override, or calls the base; the changed count tells the
    // frame's lists to be rebuilt.
    takesUpdate_ = false;
    ++walkChanges_;
}

void Behaviour::LateUpdate() {
    takesLateUpdate_ = false;
    ++walkChanges_;
}

void Behaviour::SetVisualOnly(bool visualOnly) {
    if (visualOnly_ != visualOnly) ++walkChanges_;
    visualOnly_ = visualOnly;
}

void Behaviour::CallStart() {
    // Set before the call, so that going live again inside Start does not note a second pending
    // Start.
    started_ = true;
    Start();
}

void Behaviour::OnComponentDead() {
    // Stopping comes second so that a routine started inside OnDisable is ended too.
    OnDisable();
    StopAllRoutines();
}

void Behaviour::OnComponentLive() {
    if (!started_) {
        if (World* w = World::current()) w->NoteStartPending();
    }
    OnEnable();
}

void Behaviour::OnComponentDestroy() {
    OnDestroy();
    StopAllRoutines();
}

}  // namespace qv
