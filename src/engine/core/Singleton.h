#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

// Every singleton class's instance, forgotten at once. A world calls it when it ends, so tests
// that build one world after another (and set an instance by hand on an object that never woke)
// start each from nothing; the game's one world never needs it otherwise.
class Singletons {
public:
    static void ResetAll();
    // Called by the bases when a class's first copy is made.
    static void Register(void (*reset)());
};

// What both kinds share: the class's `instance`, which copy holds it, and the reset. The core
// compares itself with owner_, never casts down, so it is safe while the derived part is already
// gone (in the destructor).
template <class T>
class SingletonCore : public Behaviour {
public:
    static inline T* instance = nullptr;

    SingletonCore() { RegisterOnce(); }
    ~SingletonCore() override { Forget(); }

protected:
    void Claim() {
        instance = static_cast<T*>(this);
        owner_ = this;
    }
    void Forget() {
        if (owner_ != this) return;
        instance = nullptr;
        owner_ = nullptr;
    }

private:
    static inline const SingletonCore* owner_ = nullptr;

    // From the first copy made, not the first to wake: a test may hand `instance` an object
    // that never wakes, and the reset must forget that one too.
    static void RegisterOnce() {
        static const bool registered = (Singletons::Register(&Reset), true);
        (void)registered;
    }
    static void Reset() {
        instance = nullptr;
        owner_ = nullptr;
    }
};

// A per-scene singleton: the newest copy becomes `instance` when it wakes and gives it up when
// it is destroyed, which it is with its scene. Subclasses keep Awake and OnDestroy for themselves.
template <class T>
class SceneSingleton : public SingletonCore<T> {
protected:
    void OnComponentAwake() override {
        this->Claim();
        Behaviour::OnComponentAwake();
    }
    void OnComponentDestroy() override {
        Behaviour::OnComponentDestroy();
        this->Forget();
    }
};

// A singleton that survives scene loads: the first copy becomes `instance` and is kept across
// loads; a copy made later (the menu scene coming again) destroys itself before any of its own
// hooks run, so subclasses never see it.
template <class T>
class LongLivedSingleton : public SingletonCore<T> {
public:
    // True for a later copy that removed itself.
    bool isDuplicate() const { return duplicate_; }

protected:
    void OnComponentAwake() override {
        if (SingletonCore<T>::instance) {
            duplicate_ = true;
            Behaviour::Destroy(this->gameObject);
            return;
        }
        this->Claim();
        Behaviour::OnComponentAwake();
        // After Awake: moving the object out of its scene enables it at once.
        if (!this->IsDestroyed()) Behaviour::DontDestroyOnLoad(this->gameObject);
    }
    void OnComponentDead() override {
        if (!duplicate_) Behaviour::OnComponentDead();
    }
    void OnComponentDestroy() override {
        if (duplicate_) return;
        Behaviour::OnComponentDestroy();
        this->Forget();
    }

private:
    bool duplicate_ = false;
};

}  // namespace qv
