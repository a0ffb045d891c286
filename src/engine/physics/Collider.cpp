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

Collider::ChainChange Collider::CompareChain() const {
    if (chain_.empty()) return ChainChange::Reparented;
    size_t i = 0;
    ChainChange change = ChainChange::None;
    // The first link is always this object's own transform; starting there saves a lookup.
    for (const Transform* t = chain_.front().transform; t; t = t->parent(), ++i) {
        if (i >= chain_.size() || chain_[i].transform != t) return ChainChange::Reparented;
        const ChainLink& link = chain_[i];
        if (link.position != t->localPosition || link.rotation != t->localRotation || link.scale != t->localScale) {
            change = ChainChange::Moved;
        }
    }
    return i == chain_.size() ? change : ChainChange::Reparented;
}

Collider::ChainChange Collider::CheckChain(uint64_t checkPass) {
    if (chain_.empty()) return ChainChange::Reparented;
    const uint64_t stamp = transform_->worldStamp(checkPass);
    if (stamp == chainStamp_) return ChainChange::None;
    const ChainChange change = CompareChain();
    if (change == ChainChange::None) chainStamp_ = stamp;
    return change;
}

bool Collider::ShapeChanged() const {
    return shapeParams() != params_;
}

void Collider::SyncShape(uint64_t checkPass) {
    // Nothing moves while the shape is worked out, so the matrix and the stamp share a pass.
    if (checkPass == 0) checkPass = Transform::NewCheckPass();
    chain_.clear();
    for (const Transform* t = transform_; t; t = t->parent()) {
        chain_.push_back({t, t->localPosition, t->localRotation, t->localScale});
    }
    params_ = shapeParams();
    shape_ = ComputeShape(transform_->localToWorldMatrix(checkPass));
    chainStamp_ = transform_->worldStamp(checkPass);
}

}  // namespace qv
