#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"

namespace qv {

namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // Adding 360 to a tiny negative such as -1e-6 rounds to 360.0f itself, which has to become 0
    // to stay in [0, 360).
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

// glm::angleAxis, without the sine and cosine for no turn at all: of +-0 they are +-0 and 1
// exactly, so the quaternion is the same to the bit. Most Euler angles turn about one axis.
glm::quat AxisTurn(float radians, glm::vec3 axis) {
    if (radians != 0) return glm::angleAxis(radians, axis);
    return glm::quat(1.0f, axis * (radians * 0.5f));
}

// Bit for bit, as memcmp has it, in a few word compares: this runs for every transform on
// every collider's chain each physics step, and the library call cost more than the compare.
template <class T>
bool SameBits(const T& a, const T& b) {
    static_assert(sizeof(T) % sizeof(uint32_t) == 0 && std::is_trivially_copyable_v<T>);
    constexpr size_t kWords = sizeof(T) / sizeof(uint32_t);
    std::array<uint32_t, kWords> x, y;
    std::memcpy(x.data(), &a, sizeof(T));
    std::memcpy(y.data(), &b, sizeof(T));
    // +0 and -0 count as different here, and a NaN equals another with the same bits, unlike with
    // ==.
    uint32_t differ = 0;
    for (size_t i = 0; i < kWords; ++i) differ |= x[i] ^ y[i];
    return differ == 0;
}

}  // namespace

glm::quat Transform::EulerToQuat(glm::vec3 d) {
    const glm::vec3 r = glm::radians(d);
    return AxisTurn(r.y, glm::vec3(0, 1, 0)) * AxisTurn(r.x, glm::vec3(1, 0, 0)) * AxisTurn(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));  // m[column][row]
    // For turns in the order of EulerToQuat, m[2][1] is -sin(x). Rounding can push it just past 1,
    // where asin would give NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y, z;
    // Within about 0.26 degrees of vertical, cos(x) is nearly zero and both atan2 calls would be
    // working on little but rounding error.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: roll and yaw turn about the same axis, keep it in yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    // asin gives -90 to 90, so a pitch of -30 comes back as 330.
    return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

glm::vec3 Transform::localEulerAngles() const {
    // Angles that were set read back as given, apart from wrapping: (100, 0, 0) stays so, while
    // the quaternion alone would give (80, 180, 180). Once other code writes a different
    // localRotation, the hint no longer applies.
    if (localRotation == eulerHintRotation_) return eulerHint_;
    return QuatToEuler(localRotation);
}

// Animations and steering set the same angles frame after frame: when the rotation is still
// the one the same angles gave last time, working it out again would give it to the bit.
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    // Both must match: the angles may be the same as last time while other code has changed
    // localRotation since.
    if (SameBits(degrees, eulerHintDegrees_) && SameBits(localRotation, eulerHintRotation_)) return;
    localRotation = EulerToQuat(degrees);
    eulerHint_ = {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
    eulerHintDegrees_ = degrees;
    eulerHintRotation_ = localRotation;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), localPosition) * glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

const Transform::WorldPose& Transform::Fresh(uint64_t checkPass) const {
    // Pass 0 never takes this shortcut. Within a pass, a local value changed after the first check
    // stays unseen.
    if (checkPass != 0 && checkPass_ == checkPass) return world_;
    checkPass_ = checkPass;
    // Must come before the parent's stamp is read, since this call brings that stamp up to date;
    // otherwise a moved grandparent would go unnoticed.
    const WorldPose* parentPose = parent_ ? &parent_->Fresh(checkPass) : nullptr;
    const uint64_t parentStamp = parent_ ? parent_->stamp_ : 0;
    WorldPose& w = world_;
    // Compared bit for bit, so that a kept pose is exactly what working it out again would give.
    if (stamp_ != 0 && parentStamp_ == parentStamp &&
        SameBits(poseLocals_.position, localPosition) && SameBits(poseLocals_.rotation, localRotation) &&
        SameBits(poseLocals_.scale, localScale)) {
        return w;
    }
    poseLocals_ = {localPosition, localRotation, localScale};
    parentStamp_ = parentStamp;
    // One counter serves all transforms, so a new parent cannot carry the old one's number by
    // chance. If a root with stamp 5 moves and gets 9, its child still holds parentStamp_ 5, sees
    // the difference, recomputes and takes 10.
    stamp_ = ++lastStamp_;
    if (parentPose) {
        w.matrix = parentPose->matrix * localMatrix();
        // Multiplied apart from the matrix, which also holds scale and would distort a rotation
        // taken from it.
        w.rotation = parentPose->rotation * localRotation;
        w.position = glm::vec3(parentPose->matrix * glm::vec4(localPosition, 1));
    } else {
        w.matrix = localMatrix();
        w.rotation = localRotation;
        w.position = localPosition;
    }
    return w;
}

const glm::mat4& Transform::worldToLocalMatrix() const {
    Fresh();
    WorldPose& w = world_;
    // Inverted on request and at most once per stamp; Fresh has to run first so that stamp_ names
    // the current matrix.
    if (w.inverseStamp != stamp_) {
        w.inverse = glm::inverse(w.matrix);
        w.inverseStamp = stamp_;
    }
    return w.inverse;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

glm::vec3 Transform::position() const { return Fresh().position; }

void Transform::SetPosition(glm::vec3 world) {
    localPosition = parent_ ? parent_->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return Fresh().rotation; }

void Transform::SetRotation(glm::quat world) {
    localRotation = parent_ ? glm::inverse(parent_->rotation()) * world : world;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }

glm::vec3 Transform::lossyScale() const {
    // Multiplied axis by axis, ignoring rotations on the chain, so it is approximate for a turned
    // child of an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale : localScale;
}

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
    const glm::vec3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 forward = glm::normalize(dir);
    glm::vec3 right = glm::cross(up, forward);
    // `up` along the view direction leaves no sideways axis. Looking straight up with the default
    // `up`, -z crossed with +y gives +x.
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(glm::vec3(0, 0, -1), forward);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(forward, right);
    SetRotation(glm::quat_cast(glm::mat3(right, trueUp, forward)));
}

void Transform::Rotate(glm::vec3 eulerDegrees) {
    // Multiplying on the right turns about the object's own axes; normalizing stops rounding from
    // building up over many calls.
    localRotation = glm::normalize(localRotation * EulerToQuat(eulerDegrees));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::DetachAll(const std::unordered_set<Transform*>& leaving) {
    std::unordered_set<Transform*> losing;  // parents that stay but lose children
    for (Transform* t : leaving) {
        // Only parents outside the group need their lists edited; lists inside it are cleared
        // whole below.
        if (t->parent_ && !leaving.count(t->parent_)) losing.insert(t->parent_);
    }
    for (Transform* p : losing) std::erase_if(p->children_, [&](Transform* c) { return leaving.count(c) != 0; });
    for (Transform* t : leaving) {
        for (Transform* child : t->children_) {
            // A child that stays becomes a root and keeps its local values, so its world pose may
            // change.
            if (!leaving.count(child)) child->parent_ = nullptr;
        }
        t->children_.clear();
        t->parent_ = nullptr;
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a loop
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    // A child that joins later comes after the children still to be made; an object that
    // comes into view has its own made first.
    if (newParent) newParent->MakeChildrenNow();
    if (newParent && (laterChildren_ || !children_.empty()) && gameObject->activeSelf() &&
        newParent->gameObject->activeInHierarchy()) {
        gameObject->MakeChildrenForShow();
    }
    DetachFromParent();
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
        localScale = worldScale / ps;
    }
    gameObject->OnHierarchyChanged();
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::MakeChildrenLater(std::function<void()> make) {
    DropLaterChildren();
    if (!make) return;
    laterChildren_ = std::move(make);
    ++laterCount_;
    if (gameObject && gameObject->activeInHierarchy()) MakeChildrenNow();
}

void Transform::DropLaterChildren() {
    if (!laterChildren_) return;
    laterChildren_ = nullptr;
    --laterCount_;
}

// Taken out first, so that the children it makes join this transform the usual way.
void Transform::RunLaterChildren() const {
    const std::function<void()> make = std::move(laterChildren_);
    laterChildren_ = nullptr;
    --laterCount_;
    make();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty() && node) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : node->children()) {
            if (child->gameObject->name == name) {
                next = child;
                break;
            }
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(node);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == ancestor) return true;
    }
    return false;
}

}  // namespace qv
