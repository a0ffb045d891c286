#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace qv {

// Position, rotation and scale of an object, relative to its parent. +z is forward, +y up,
// +x right; Euler angles are degrees, applied z, then x, then y (roll, pitch, yaw).
//
// The world matrix, rotation and position are kept from the last time they were worked out and
// used again while the local values along the chain to the root are bit for bit the same, so
// code may write localPosition, localRotation and localScale directly at any time.
class Transform : public Component {
    struct Locals {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };

    // What checking the kept pose reads, first and beside the local values, so that walking a
    // chain of transforms touches few cache lines.
    Transform* parent_ = nullptr;
    mutable uint64_t stamp_ = 0;  // 0 until the pose is first worked out
    mutable uint64_t parentStamp_ = 0;
    mutable uint64_t checkPass_ = 0;  // the last check pass this transform was checked in
    mutable Locals poseLocals_{};

public:
    static constexpr glm::vec3 worldUp{0, 1, 0};

    Transform() = default;
    ~Transform() override { DropLaterChildren(); }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition{0};
    glm::quat localRotation{1, 0, 0, 0};
    glm::vec3 localScale{1};

    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    glm::vec3 position() const;
    void SetPosition(glm::vec3 world);
    glm::quat rotation() const;
    void SetRotation(glm::quat world);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const { return Fresh(0).matrix; }
    glm::vec3 TransformPoint(glm::vec3 local) const;
    glm::vec3 InverseTransformPoint(glm::vec3 world) const;
    glm::vec3 TransformDirection(glm::vec3 local) const { return rotation() * local; }

    // Turns the object so that its forward axis points at the target, keeping `up` above.
    void LookAt(glm::vec3 worldTarget, glm::vec3 up = worldUp);
    void Rotate(glm::vec3 eulerDegrees);
    void Translate(glm::vec3 delta) { localPosition += delta; }

    Transform* parent() const { return parent_; }
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const { return ChildrenMade().size(); }
    Transform* GetChild(size_t index) const { return ChildrenMade()[index]; }
    const std::vector<Transform*>& children() const { return ChildrenMade(); }
    int GetSiblingIndex() const;
    // A child by name, or a path of names separated by '/'; inactive children included.
    Transform* Find(std::string_view path) const;

    // Children made when first needed, for a hidden object whose contents take time to make
    // (a screen of a menu): `make` runs once, the first time anything asks for this transform's
    // children or the object is about to show, while it is still hidden, so its children wake
    // and show with it, in the same order, as if they had been there from the start. Run now
    // when the object is already showing.
    void MakeChildrenLater(std::function<void()> make);
    // Engine: makes the children still to be made, if any.
    void MakeChildrenNow() const {
        if (laterChildren_) RunLaterChildren();
    }
    // Engine: the object is going, so its children will never be needed.
    void DropLaterChildren();
    // Engine: whether any transform has children still to be made, so that a walk looking for
    // them can be left out while none has (a race never has).
    static bool AnyChildrenLater() { return laterCount_ > 0; }
    // Engine: the children made so far, for a walk that has nothing to do with those to come.
    const std::vector<Transform*>& childrenSoFar() const { return children_; }
    bool IsChildOf(const Transform* ancestor) const;

    static glm::quat EulerToQuat(glm::vec3 degrees);
    static glm::vec3 QuatToEuler(glm::quat q);

    // Engine: unlinks from the parent without touching scenes or active states.
    void DetachFromParent();
    // Engine: takes a whole group of transforms out of the hierarchy at once (a scene's destroyed
    // objects): each surviving parent closes up its list once, so freeing a parent of many
    // children costs as much as the children, not their square.
    static void DetachAll(const std::unordered_set<Transform*>& leaving);
    // Engine: names the world pose worked out last; the same number means the same pose, of
    // this transform under the same chain of parents. Never 0.
    uint64_t worldStamp() const { return worldStamp(0); }

    // Engine: a walk over many transforms during which no local value can change (no game code
    // runs) may take a new check pass; within it each transform is checked once, however many
    // chains it is on. Never 0.
    static uint64_t NewCheckPass() { return ++lastCheckPass_; }
    uint64_t worldStamp(uint64_t checkPass) const {
        Fresh(checkPass);
        return stamp_;
    }
    glm::mat4 localToWorldMatrix(uint64_t checkPass) const { return Fresh(checkPass).matrix; }

private:
    // The world pose as worked out from poseLocals_ and the parent's pose of parentStamp_.
    struct WorldPose {
        glm::mat4 matrix{1};
        glm::quat rotation{1, 0, 0, 0};
        glm::vec3 position{0};
        uint64_t inverseStamp = 0;
        glm::mat4 inverse{1};
    };

    // The world pose, worked out again where a local value on the chain changed; with a check
    // pass, not checked again within that pass.
    const WorldPose& Fresh(uint64_t checkPass = 0) const;
    const glm::mat4& worldToLocalMatrix() const;

    const std::vector<Transform*>& ChildrenMade() const {
        MakeChildrenNow();
        return children_;
    }
    void RunLaterChildren() const;

    std::vector<Transform*> children_;
    mutable std::function<void()> laterChildren_;  // makes the children still to come
    static inline size_t laterCount_ = 0;           // transforms with children still to come
    glm::vec3 eulerHint_{0};                    // the angles last set, wrapped to [0, 360)
    glm::vec3 eulerHintDegrees_{0};             // the same, as they were given
    glm::quat eulerHintRotation_{1, 0, 0, 0};  // the rotation they gave
    mutable WorldPose world_;
    static inline uint64_t lastStamp_ = 0;
    static inline uint64_t lastCheckPass_ = 0;
};

}  // namespace qv
