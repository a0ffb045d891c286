/*
 * Works out from the enabled flag, the object and its scene whether a component is live, and calls
 * a hook only when the answer changes. The engine may therefore call RefreshLive as often as it
 * likes. Awake comes once, before the first live hook, and destruction runs the dead hook before
 * the destroy hook.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace qv {

Transform* Component::transform() const {
    return gameObject ? gameObject->transform : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    RefreshLive();
}

void Component::RefreshLive() {
    if (IsDestroyed() || !gameObject) return;
    const bool objectLive = gameObject->activeInHierarchy() && gameObject->scene() &&
                            gameObject->scene()->isLoaded() && !gameObject->IsDestroyed();
    // The enabled flag plays no part here, so a disabled component on an active object still
    // wakes.
    if (objectLive && !awake_) {
        awake_ = true;
        OnComponentAwake();
        if (IsDestroyed()) return;
    }
    // The awake hook may have changed the object, so read it all again.
    const bool live = enabled_ && gameObject->activeInHierarchy() && gameObject->scene() &&
                      gameObject->scene()->isLoaded() && !gameObject->IsDestroyed();
    if (live == live_) return;
    // Stored before the hook runs, so a hook that calls SetEnabled(false) compares against the new
    // state and gets its dead call.
    live_ = live;
    if (live) {
        OnComponentLive();
    } else {
        OnComponentDead();
    }
}

void Component::DestroyNow() {
    if (IsDestroyed()) return;
    if (live_) {
        live_ = false;
        OnComponentDead();
    }
    // A component that never woke gets no destroy hook.
    if (awake_) OnComponentDestroy();
    MarkDestroyed();
}

}  // namespace qv
