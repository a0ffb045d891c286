/*
 * Keeps the registered colliders and bodies and runs the physics step: refresh shapes and
 * ownership, move bodies, find trigger overlaps, then report the new ones. A collider with a body
 * goes into a grid refilled each step, and one without stays in a lasting static hash. Colliders
 * and bodies point back at the world and store their own list index, so both sides must change
 * together. Registration serials identify overlaps from step to step and let a callback's changes
 * cancel calls still waiting.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodySolver.h"

namespace qv {

namespace {

// Gives the same key in either order: serials 7 and 3 both ways make 3 in the high half and 7 in
// the low half.
uint64_t PairKey(uint32_t a, uint32_t b) {
    return a < b ? (static_cast<uint64_t>(a) << 32) | b : (static_cast<uint64_t>(b) << 32) | a;
}

}  // namespace

PhysicsWorld::PhysicsWorld() {
    if (current_) Log::Error("a second PhysicsWorld was made while one is running");
    current_ = this;
    AdoptLiveComponents();
}

PhysicsWorld::~PhysicsWorld() {
    // Components can outlive the world, so their links are cut; otherwise going dead later would
    // call Unregister on a destroyed world.
    for (Collider* c : colliders_) {
        c->world_ = nullptr;
        c->index_ = -1;
        c->serial_ = 0;
        c->body_ = nullptr;
        c->staticId_ = -1;
    }
    for (Rigidbody* b : bodies_) {
        b->world_ = nullptr;
        b->index_ = -1;
        b->colliders_.clear();
    }
    // A world made later may have taken over current_, and it must stay current.
    if (current_ == this) current_ = nullptr;
}

// Objects that went live before this world existed join it now.
void PhysicsWorld::AdoptLiveComponents() {
    World* world = World::current();
    if (!world) return;
    for (Scene* scene : {&world->persistentScene(), world->activeScene()}) {
        if (!scene) continue;
        for (const auto& object : scene->objects()) AdoptFrom(object.get());
    }
}

void PhysicsWorld::AdoptFrom(GameObject* object) {
    for (const auto& component : object->components()) {
        if (component->IsDestroyed() || !component->isLive()) continue;
        if (auto* body = GameObject::As<Rigidbody>(component.get()); body && !body->world_) Register(body);
        if (auto* c = GameObject::As<Collider>(component.get()); c && !c->world_) Register(c);
    }
}

void PhysicsWorld::SetCellSize(float size) {
    staticHash_.Reset(size);
    // Ids from before the reset no longer count, so they are all dropped before anything is
    // inserted again.
    for (Collider* c : colliders_) c->staticId_ = -1;
    statics_.clear();
    for (Collider* c : colliders_) {
        // Colliders still marked dirty may not have a shape yet; the next sync settles their body
        // and inserts them if static.
        if (!c->body_ && !c->bodyDirty_) UpdateStaticEntry(*c, false);
    }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->world_) return;
    c->world_ = this;
    c->transform_ = c->transform();
    c->index_ = static_cast<int>(colliders_.size());
    c->serial_ = nextSerial_++;
    c->body_ = nullptr;
    c->bodyDirty_ = true;
    c->staticId_ = -1;
    // An empty chain makes CheckChain answer Reparented, so the first sync always works out the
    // shape.
    c->chain_.clear();
    colliders_.push_back(c);
}

void PhysicsWorld::Unregister(Collider* c) {
    if (c->world_ != this) return;
    Collider* last = colliders_.back();
    // The last collider fills the gap, which keeps removal cheap but changes the list order. This
    // also holds when c is the last one, as its index is reset below.
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    if (c->body_) std::erase(c->body_->colliders_, c);
    if (c->staticId_ >= 0) {
        staticHash_.Remove(static_cast<uint32_t>(c->staticId_));
        statics_[c->staticId_] = nullptr;
    }
    c->world_ = nullptr;
    c->index_ = -1;
    c->serial_ = 0;
    c->body_ = nullptr;
    c->staticId_ = -1;
}

void PhysicsWorld::Register(Rigidbody* body) {
    if (body->world_) return;
    body->world_ = this;
    body->index_ = static_cast<int>(bodies_.size());
    bodies_.push_back(body);
    // Colliders below may now belong to this body instead of an ancestor's or none.
    for (Collider* c : body->gameObject->GetComponentsInChildren<Collider>()) {
        // Only marks them; UpdateBody picks the owner at the next sync. Colliders registered later
        // start out dirty anyway.
        if (c->world_ == this) c->bodyDirty_ = true;
    }
}

void PhysicsWorld::Unregister(Rigidbody* body) {
    if (body->world_ != this) return;
    Rigidbody* last = bodies_.back();
    bodies_[body->index_] = last;
    last->index_ = body->index_;
    bodies_.pop_back();
    // Clears the links to the body before it can go away. Until the next sync finds another owner
    // or makes them static, these colliders are in neither the grid nor the static hash.
    for (Collider* c : body->colliders_) {
        c->body_ = nullptr;
        c->bodyDirty_ = true;
    }
    body->colliders_.clear();
    body->world_ = nullptr;
    body->index_ = -1;
}

// The order matters: moving needs current static entries, overlaps are judged after the motion,
// and callbacks come last because they may change the lists.
void PhysicsWorld::Step() {
    SyncColliders();
    MoveBodies();
    FindOverlaps();
    DispatchEnters();
}

// Nothing here moves a transform, so the whole walk is one check pass: a parent shared by many
// colliders is checked once.
void PhysicsWorld::SyncColliders() {
    const uint64_t checkPass = Transform::NewCheckPass();
    for (Collider* c : colliders_) SyncCollider(*c, checkPass);
}

// Static colliders cost nothing here unless their transforms or sizes changed.
void PhysicsWorld::SyncCollider(Collider& c, uint64_t checkPass) {
    const Collider::ChainChange change = c.CheckChain(checkPass);
    if (change == Collider::ChainChange::Reparented) c.bodyDirty_ = true;
    const bool wasStatic = c.staticId_ >= 0;
    if (c.bodyDirty_) UpdateBody(c);
    // The chain check sees only transforms, so edits to the collider's own size or centre are
    // caught by comparing parameters.
    const bool shapeMoved = change != Collider::ChainChange::None || c.ShapeChanged();
    if (shapeMoved) c.SyncShape(checkPass);
    // The wasStatic case lets a collider that has just gained a body leave the static hash.
    if (!c.body_ || wasStatic) UpdateStaticEntry(c, shapeMoved);
}

void PhysicsWorld::UpdateBody(Collider& c) {
    c.bodyDirty_ = false;
    Rigidbody* body = c.attachedRigidbody();
    // A body not registered here counts as none; its registration marks the colliders below it
    // dirty again.
    if (body && body->world_ != this) body = nullptr;
    if (body == c.body_) return;
    if (c.body_) std::erase(c.body_->colliders_, &c);
    c.body_ = body;
    if (body) body->colliders_.push_back(&c);
}

// Brings the hash in line with body_: removes an entry that gained a body, moves one whose shape
// changed, or inserts a static collider that has no id yet.
void PhysicsWorld::UpdateStaticEntry(Collider& c, bool shapeMoved) {
    if (c.body_) {
        if (c.staticId_ < 0) return;
        staticHash_.Remove(static_cast<uint32_t>(c.staticId_));
        statics_[c.staticId_] = nullptr;
        c.staticId_ = -1;
        return;
    }
    if (c.staticId_ >= 0) {
        if (shapeMoved) staticHash_.Move(static_cast<uint32_t>(c.staticId_), c.shape_.aabbMin, c.shape_.aabbMax);
        return;
    }
    const uint32_t id = staticHash_.Insert(c.shape_.aabbMin, c.shape_.aabbMax);
    if (id >= statics_.size()) statics_.resize(id + 1, nullptr);
    statics_[id] = &c;
    c.staticId_ = static_cast<int>(id);
}

void PhysicsWorld::MoveBodies() {
    const float dt = Time::deltaTime();
    // With no game time nothing moves, but Step still looks for overlaps and reports them.
    if (dt <= 0) return;
    RigidbodySolver solver(*this);
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (bodies_[i]->isSimulated()) solver.Advance(*bodies_[i], dt);
    }
}

void PhysicsWorld::QueryStatic(glm::vec3 min, glm::vec3 max, std::vector<Collider*>& out) {
    // A fresh stamp for each query filters out repeats without a set, even if the hash gives the
    // same id twice. Results are added to out, which is not cleared.
    const uint32_t stamp = ++queryStamp_;
    staticHash_.Query(min, max, [&](uint32_t id) {
        Collider* s = statics_[id];
        if (!s || s->queryStamp_ == stamp) return;
        s->queryStamp_ = stamp;
        out.push_back(s);
    });
}

// Tests moving against static and moving against moving; two static colliders are never compared.
// Grid ids are indexes into colliders_, which hold because no callback runs during the search.
void PhysicsWorld::FindOverlaps() {
    found_.clear();
    movingGrid_.Clear(cellSize());
    for (size_t i = 0; i < colliders_.size(); ++i) {
        const Collider& c = *colliders_[i];
        if (c.body_) movingGrid_.Add(static_cast<uint32_t>(i), c.shape_.aabbMin, c.shape_.aabbMax);
    }
    for (Collider* c : colliders_) {
        if (!c->body_) continue;
        const uint32_t stamp = ++queryStamp_;
        staticHash_.Query(c->shape_.aabbMin, c->shape_.aabbMax, [&](uint32_t id) {
            Collider* s = statics_[id];
            if (!s || s->queryStamp_ == stamp) return;
            s->queryStamp_ = stamp;
            Consider(*c, *s);
        });
    }
    movingGrid_.ForEachPair([this](uint32_t a, uint32_t b) { Consider(*colliders_[a], *colliders_[b]); });
    std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

void PhysicsWorld::Consider(Collider& a, Collider& b) {
    // Parts of one body never trigger each other, and a pair without a trigger is left out.
    if (a.body_ == b.body_ || (!a.isTrigger && !b.isTrigger)) return;
    if (!AabbOverlap(a.shape_, b.shape_) || !ShapesOverlap(a.shape_, b.shape_)) return;
    // The lower serial goes in a, matching the high half of the key; TakesPart depends on this.
    if (a.serial_ < b.serial_) {
        found_.push_back({PairKey(a.serial_, b.serial_), &a, &b});
    } else {
        found_.push_back({PairKey(a.serial_, b.serial_), &b, &a});
    }
}

// New pairs are collected before any call, since a callback may switch objects off or destroy them.
void PhysicsWorld::DispatchEnters() {
    entering_.clear();
    // Both lists are sorted, so one forward walk finds the new keys: old 5, 9 against found 5, 7,
    // 9 leaves 7.
    size_t old = 0;
    for (const Pair& p : found_) {
        while (old < overlaps_.size() && overlaps_[old] < p.key) ++old;
        if (old == overlaps_.size() || overlaps_[old] != p.key) entering_.push_back(p);
    }
    // Pairs that ended drop out here without a call, so touching again later counts as new.
    overlaps_.clear();
    for (const Pair& p : found_) overlaps_.push_back(p.key);
    for (const Pair& p : entering_) {
        Deliver(p, *p.a, *p.b);
        Deliver(p, *p.b, *p.a);
    }
}

// A collider that was switched off and on again has a new serial, so a pair found before that no
// longer matches.
bool PhysicsWorld::TakesPart(const Pair& pair) const {
    const auto serialA = static_cast<uint32_t>(pair.key >> 32);
    const auto serialB = static_cast<uint32_t>(pair.key & 0xffffffffu);
    return pair.a->world_ == this && pair.a->serial_ == serialA && pair.b->world_ == this &&
           pair.b->serial_ == serialB;
}

void PhysicsWorld::Deliver(const Pair& pair, Collider& self, Collider& other) {
    if (!TakesPart(pair)) return;
    GameObject* own = self.gameObject;
    NotifyObject(pair, own, other);
    // Read after the first round of calls, since those may have changed the owner. A collider on a
    // child object reports to its own object and then to the body's; if they are the same object,
    // it is told once.
    Rigidbody* body = self.body_;
    if (body && body->gameObject != own && TakesPart(pair)) NotifyObject(pair, body->gameObject, other);
}

// Trigger calls reach every behaviour of the object, enabled or not, as long as it is active.
void PhysicsWorld::NotifyObject(const Pair& pair, GameObject* object, Collider& other) {
    // The count is taken first, so components added by a callback miss this contact.
    const size_t count = object->components().size();
    for (size_t i = 0; i < count; ++i) {
        // Checked before each component, because the previous callback may have ended the pair or
        // switched the object off.
        if (!TakesPart(pair) || !object->activeInHierarchy()) return;
        auto* behaviour = GameObject::As<Behaviour>(object->components()[i].get());
        if (behaviour && !behaviour->IsDestroyed() && behaviour->isAwake()) behaviour->OnTriggerEnter(other);
    }
}

}  // namespace qv
