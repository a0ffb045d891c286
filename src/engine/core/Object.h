#pragma once

#include <memory>

namespace qv {

// Shared by an engine object and every weak handle to it; outlives the object.
struct ObjectLife {
    bool destroyed = false;
};

// Base of GameObject and Component: gives them a life token that weak handles watch.
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->destroyed = true; }

    bool IsDestroyed() const { return life_->destroyed; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

protected:
    void MarkDestroyed() { life_->destroyed = true; }

private:
    std::shared_ptr<ObjectLife> life_;
};

// A handle that reads as null once its object has been destroyed.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object), life_(object ? object->Life() : nullptr) {}

    T* Get() const { return life_ && !life_->destroyed ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace qv
