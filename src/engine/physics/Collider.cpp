#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qv {

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject->components()) {
            auto* body = GameObject::As<Rigidbody>(c.get());
            if (body && !body->IsDestroyed() && body->isLive()) return body;
        }
    }
    return nullptr;
}

WorldShape Collider::worldShape() const {
    return ComputeShape(transform()->localToWorldMatrix());
}

void Collider::OnComponentLive() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->Register(this);
}

void Collider::OnComponentDead() {
    if (world_) world_->Unregister(this);
}

bool Collider::SameChain() const {
    size_t i = 0;
    for (const Transform* t = transform_; t; t = t->parent(), ++i) {
        if (i >= chain_.size() || chain_[i] != t) return false;
    }
    return i == chain_.size();
}

// The stamp names the world pose, worked out from every local value on the chain: the same
// stamp is the same pose. A new one means something on the chain moved, and the shape is
// worked out again even in the rare case that it moved back to where it was.
Collider::ChainChange Collider::CheckChain(uint64_t checkPass) {
    if (chain_.empty()) return ChainChange::Reparented;
    if (transform_->worldStamp(checkPass) == chainStamp_) return ChainChange::None;
    return SameChain() ? ChainChange::Moved : ChainChange::Reparented;
}

bool Collider::ShapeChanged() const {
    return shapeParams() != params_;
}

void Collider::SyncShape(uint64_t checkPass) {
    // Nothing moves while the shape is worked out, so the matrix and the stamp share a pass.
    if (checkPass == 0) checkPass = Transform::NewCheckPass();
    chain_.clear();
    for (const Transform* t = transform_; t; t = t->parent()) chain_.push_back(t);
    params_ = shapeParams();
    shape_ = ComputeShape(transform_->localToWorldMatrix(checkPass));
    chainStamp_ = transform_->worldStamp(checkPass);
}

}  // namespace qv
